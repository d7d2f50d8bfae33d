#pragma once

#include "ui/MessageBoxes.h"
#include "ui/MsgDlg.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace hushlattice::engine {
class HushLatticeText;
} // namespace hushlattice::engine

namespace hushlattice::ui {

class HelpForm;
class WebLink;

// The main window: the cover text in a large text box, the six buttons along the bottom edge, the title line, the
// link to the maker's web page and the program's icon over a beige texture. The text box is the master copy of the
// cover text: every operation first hands its text to the engine.
class MainForm : public QWidget {
    Q_OBJECT
public:
    explicit MainForm(engine::HushLatticeText& engine, QWidget* parent = nullptr);

    // Runs once, before the window is first shown: titles, the icon, the enable rule and the background.
    void Form_Load();
    // Lays the controls out for the window's size and holds the minimum size.
    void Form_Resize();

    // The text box's text in the engine's form (CR LF line breaks), and an engine text put into the box.
    std::u16string coverText() const;
    void setCoverText(const std::u16string& engineText);

    // The pointer that the web link shows; other windows' links take it over.
    QCursor webLinkCursor() const;

    void txtMain_Change();
    void cmdEncode_Click();
    void cmdDecode_Click();
    void cmdRemove_Click();
    void cmdCopy_Click();
    void cmdPaste_Click();
    void cmdHelp_Click();
    void lblWeb_Click();

    // Removes the message from the engine's cover text (every gap becomes one space), puts the result into the text
    // box and reports success. The engine must hold the cover text already.
    void RemoveHiddenMessage();

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* addButton(const char* name, const QString& caption, double width, const QString& tip);
    void openMessageDialog(MsgDlg::Mode mode);
    // Hands the text box's text to the engine; false, having said so, when the engine has no memory for it.
    [[nodiscard]] bool handOver(EngineTask task);
    void showHelp();

    QLabel* lblTitle;
    WebLink* lblWeb;
    QLabel* imgIcon;
    QPlainTextEdit* txtMain;
    QPushButton* cmdEncode;
    QPushButton* cmdDecode;
    QPushButton* cmdRemove;
    QPushButton* cmdCopy;
    QPushButton* cmdPaste;
    QPushButton* cmdHelp;

    engine::HushLatticeText& engine_;
    QPointer<HelpForm> help_; // the one help window, while it is open
    QPixmap texture_;         // null once the background has turned plain
};

} // namespace hushlattice::ui
