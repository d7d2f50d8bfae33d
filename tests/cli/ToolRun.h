#pragma once

// What the tool's tests share: how a run of the tool ended, the files that it runs on, and their gaps.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace hushlattice::cli::testing {

struct ToolRun {
    int status = -1; // the exit code, or -1 when the tool did not exit normally
    QByteArray out;
    QByteArray err;
};

// Waits for a started process to end and takes what it printed. A process that a poll already saw end is no longer
// running, and waiting for it again would report a failure.
inline ToolRun finishedRun(QProcess& process) {
    EXPECT_TRUE(process.state() == QProcess::NotRunning || process.waitForFinished(120000));
    return ToolRun{process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                   process.readAllStandardOutput(), process.readAllStandardError()};
}

// Writes bytes to a new file in folder and answers its path.
inline QString writeFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes) {
    const QString path = folder.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    EXPECT_EQ(file.write(bytes), bytes.size());
    return path;
}

// The gaps of a text: the offset and width of every run of spaces between two other characters of a line.
inline std::vector<std::pair<qsizetype, qsizetype>> gapsOf(const QByteArray& text) {
    std::vector<std::pair<qsizetype, qsizetype>> gaps;
    for (qsizetype index = 1; index < text.size(); ++index) {
        if (text[index] != ' ' || text[index - 1] == ' ' || text[index - 1] == '\n')
            continue;
        qsizetype end = index;
        while (end < text.size() && text[end] == ' ')
            ++end;
        if (end < text.size() && text[end] != '\n')
            gaps.emplace_back(index, end - index);
    }
    return gaps;
}

} // namespace hushlattice::cli::testing
