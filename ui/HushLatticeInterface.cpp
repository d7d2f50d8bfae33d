#include "ui/HushLatticeInterface.h"

#include "ui/LimitedTextBox.h"
#include "ui/MainForm.h"
#include "ui/MsgDlg.h"
#include "ui/Shapes.h"
#include "ui/SystemColours.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>

namespace hushlattice {

std::unique_ptr<HushLatticeText> CurrentText;
bool AddingMessage = false;

void RemoveHiddenMessage() {
    CurrentText->SetMessage(u"");
    mainForm()->setCoverText(CurrentText->MainText());
    showMessage(QStringLiteral("The hidden message has been successfully obliterated."), MessageIcon::Information);
}

void OpenWebSite() {
    if (!desktop().openWebAddress(QUrl(AppIdentity::webAddress())))
        showMessage(QStringLiteral("Sorry, the web browser could not be loaded."), MessageIcon::Warning,
                    MessageButtons::Ok, QStringLiteral("Error"));
}

void SetEditMode(bool Editing) {
    MsgDlg* dialog = msgDlg();
    dialog->cmdEdit->setVisible(!Editing);
    dialog->cmdRemove->setVisible(!Editing);
    dialog->cmdInfo->setVisible(!Editing);
    dialog->lblLength->setVisible(Editing);
    dialog->shpLength[0]->setVisible(Editing);
    dialog->shpLength[1]->setVisible(Editing);
    dialog->cmdOK->setVisible(Editing);
    dialog->txtMessage->setReadOnly(!Editing);
    // Read-only, the box still shows a caret and lets the user select and copy.
    if (!Editing)
        dialog->txtMessage->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette colours = dialog->txtMessage->palette();
    colours.setColor(QPalette::Base, Editing ? windowBackground() : buttonFace());
    dialog->txtMessage->setPalette(colours);
}

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption) {
    return desktop().messageBox(text, icon, buttons, caption);
}

void setBusyCursor(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

} // namespace hushlattice
