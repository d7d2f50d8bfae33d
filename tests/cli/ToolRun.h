#pragma once

// What the tool's tests share: how a run of the tool ended, and the files that it runs on.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace hushlattice::cli::testing {

struct ToolRun {
    int status = -1; // the exit code, or -1 when the tool did not exit normally
    QByteArray out;
    QByteArray err;
};

// Waits for a started process to end and takes what it printed.
inline ToolRun finishedRun(QProcess& process) {
    EXPECT_TRUE(process.waitForFinished(120000));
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

} // namespace hushlattice::cli::testing
