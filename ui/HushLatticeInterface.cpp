#include "ui/HushLatticeInterface.h"

namespace hushlattice {

void OpenWebSite() {
    if (!desktop().openWebAddress(QUrl(AppIdentity::webAddress())))
        showMessage(QStringLiteral("Sorry, the web browser could not be loaded."), MessageIcon::Warning,
                    MessageButtons::Ok, QStringLiteral("Error"));
}

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption) {
    return desktop().messageBox(text, icon, buttons, caption);
}

QString protectionText(bool protectedMessage) {
    return protectedMessage ? QStringLiteral("The message is protected with a passphrase.")
                            : QStringLiteral("The message is not protected with a passphrase.");
}

void showNotEnoughMemory(EngineTask task) {
    const QString failed = task == EngineTask::Add    ? QStringLiteral("add the hidden message")
                           : task == EngineTask::View ? QStringLiteral("view the hidden message")
                                                      : QStringLiteral("remove the hidden message");
    showMessage(
        QStringLiteral("Sorry, there was not enough memory to %1.\nTry using a shorter piece of text.").arg(failed),
        MessageIcon::Warning, MessageButtons::Ok, QStringLiteral("Error"));
}

} // namespace hushlattice
