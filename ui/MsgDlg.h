#pragma once

#include <QDialog>
#include <array>
#include <cstdint>

class QLabel;
class QPushButton;

namespace hushlattice {

class LimitedTextBox;
class Shape;

// The message dialog, modal over the main window: the user types a message to hide in CurrentText's cover text,
// or reads the message found there and edits, removes or examines it. A length indicator shows the share of the
// text's room that the message takes; OK is enabled only while it fits.
class MsgDlg : public QDialog {
    Q_OBJECT
public:
    // Built from its layout in add mode, owned by the main window.
    MsgDlg();

    // Runs once, when the dialog is loaded: refuses a text without room or without a message by closing itself,
    // otherwise fills the box and chooses add or view mode from AddingMessage.
    void Form_Load();

    void txtMessage_Change();
    void txtMessage_LostFocus();
    void cmdOK_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdCancel_Click();
    void cmdInfo_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend void SetEditMode(bool Editing);

    QPushButton* addButton(const char* name, const QString& caption, const QRectF& twips, const QString& tip);

    QLabel* lblMessage;
    LimitedTextBox* txtMessage;
    QLabel* lblLength;
    std::array<Shape*, 2> shpLength; // the green lamp, the red lamp
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdEdit;
    QPushButton* cmdRemove;
    QPushButton* cmdInfo;

    std::int32_t AvailableBits = 0; // CurrentText's room, taken once while loading
};

} // namespace hushlattice
