#pragma once

#include <QDialog>
#include <array>

class QFrame;
class QLabel;
class QPushButton;

namespace hushlattice::ui {

class MainForm;
class WebLink;

// The first window of every run: the program's title and version, the legal notice, the icon, the link to the
// maker's web page and three red warnings on white, until OK. However it closes, the main window takes its place.
class SplashScreen : public QDialog {
    Q_OBJECT
public:
    explicit SplashScreen(MainForm& mainForm);

    // Runs once, before the window is first shown: fills the labels and the icon.
    void Form_Load();

    void cmdClose_Click();
    void lblWeb_Click();

    // Esc presses OK.
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QFrame* shpBorder;
    QLabel* lblTitle;
    QLabel* lblInfo;
    QLabel* imgIcon;
    WebLink* lblWeb;
    std::array<QLabel*, 3> lblWarning;
    QPushButton* cmdClose;

    MainForm& mainForm_;
};

} // namespace hushlattice::ui
