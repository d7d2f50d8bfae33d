#pragma once

#include "protection/Shown.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QPushButton;

namespace hushlattice::engine {
class HushLatticeText;
} // namespace hushlattice::engine

namespace hushlattice::ui {

class LimitedTextBox;
class Shape;

// The message dialog, modal over the main window: the user types a message to hide in the engine's cover text,
// or reads the message found there and edits, removes or examines it. A length indicator shows the share of the
// text's room that the message takes; OK is enabled only while it fits. A message may be protected with a
// passphrase, asked for when it is stored and again before it is shown. The dialog changes the engine's message
// only on OK; what the owner is to do afterwards comes back from exec() as an Outcome.
class MsgDlg : public QDialog {
    Q_OBJECT
public:
    enum class Mode { Adding, Viewing };
    enum Outcome {
        Unchanged = QDialog::Rejected, // Cancel, Close, Esc, the close box
        Stored = QDialog::Accepted,    // OK stored the message: the engine holds the new cover text
        Removed,                       // Remove: the owner is to remove the message
    };

    // Built from its layout in add mode; loading turns it to the mode it is given. The engine holds the cover text.
    MsgDlg(engine::HushLatticeText& engine, Mode mode, QWidget* owner);

    // Runs once, before the dialog is shown: refuses a text without room or without a message, having said so,
    // by returning false; otherwise fills the box and enters its mode.
    [[nodiscard]] bool Form_Load();

    // Switches between viewing (read-only, with Edit, Remove and Info) and editing (with the length indicator and
    // OK).
    void SetEditMode(bool Editing);

    void txtMessage_Change();
    void txtMessage_LostFocus();
    void cmdOK_Click();
    void cmdEdit_Click();
    void cmdRemove_Click();
    void cmdCancel_Click();
    void cmdInfo_Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* addButton(const char* name, const QString& caption, const QRectF& twips, const QString& tip);
    // What the engine's protected message shows, opened with a passphrase that the user is asked for until it
    // opens; nothing when the user cancels or the opening fails, which the user has been told.
    std::optional<protection::Shown> openProtected();
    void storeProtected(const QString& message);

    QLabel* lblMessage;
    LimitedTextBox* txtMessage;
    QCheckBox* chkProtect;
    QLabel* lblProtected;
    QLabel* lblRepaired; // what a repair set right, when viewing a repaired message
    QLabel* lblLength;
    std::array<Shape*, 2> shpLength; // the green lamp, the red lamp
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdEdit;
    QPushButton* cmdRemove;
    QPushButton* cmdInfo;

    engine::HushLatticeText& engine_;
    const Mode mode_;
    std::int32_t AvailableBits = 0; // the engine's room, taken once while loading
};

} // namespace hushlattice::ui
