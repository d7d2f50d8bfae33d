#pragma once

#include <QString>
#include <QWidget>
#include <optional>

class QPlainTextEdit;

namespace hushlattice::ui {

// The help window: Help.txt from the program's folder in a read-only text box that fills a sizeable window.
class HelpForm : public QWidget {
    Q_OBJECT
public:
    explicit HelpForm(QWidget* parent = nullptr);

    // Runs once, before the window is first shown: the caption and the help text. Without a usable help file it
    // reports the failure and returns false: the window is not to be shown.
    [[nodiscard]] bool Form_Load();
    // Makes the text box fill the inner area.
    void Form_Resize();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] bool LoadHelpText();

    QPlainTextEdit* txtHelp;
};

// The help file in a folder: the folder, one separator unless it already ends with one, and "Help.txt".
QString helpFilePath(const QString& folder);

// The folder that the help window reads Help.txt from: the program's own, unless a HelpFolderOverride lives.
QString helpFolder();

// Puts another folder in place of the program's for as long as it lives.
class HelpFolderOverride {
public:
    explicit HelpFolderOverride(const QString& folder);
    ~HelpFolderOverride();
    HelpFolderOverride(const HelpFolderOverride&) = delete;
    HelpFolderOverride& operator=(const HelpFolderOverride&) = delete;

private:
    std::optional<QString> previous_;
};

} // namespace hushlattice::ui
