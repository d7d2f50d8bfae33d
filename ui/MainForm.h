#pragma once

#include <QPixmap>
#include <QWidget>
#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace hushlattice {

class WebLink;

// The main window: the cover text in a large text box, the six buttons along the bottom edge, the title line, the
// link to the maker's web page and the program's icon over a beige texture.
class MainForm : public QWidget {
    Q_OBJECT
public:
    explicit MainForm(QWidget* parent = nullptr);

    // Runs once, when the window is loaded: titles, the enable rule and the engine object.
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

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPushButton* addButton(const char* name, const QString& caption, double width, const QString& tip);
    void openMessageDialog(const std::u16string& text, bool adding);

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

    QPixmap texture_; // null once the background has turned plain
};

} // namespace hushlattice
