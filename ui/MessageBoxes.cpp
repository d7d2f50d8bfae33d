/*
 * Routes every message box through the desktop layer. It also turns an engine failure into a box:
 * a memory failure names the task and suggests a shorter text, while any other failure shows its
 * own text.
 */
#include "ui/MessageBoxes.h"

#include <new>
#include <stdexcept>

namespace hushlattice::ui {

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption,
                          MessageAnswer defaultAnswer) {
    return desktop().messageBox(text, icon, buttons, caption, defaultAnswer);
}

void showFailure(EngineTask task, const std::exception& failure) {
    // A string asked to grow past its largest size is a text too long for memory as well.
    if (dynamic_cast<const std::bad_alloc*>(&failure) == nullptr &&
        dynamic_cast<const std::length_error*>(&failure) == nullptr) {
        // The failure's text is decoded from the local 8-bit encoding and shown under the caption
        // Error.
        showMessage(QString::fromLocal8Bit(failure.what()), MessageIcon::Error, MessageButtons::Ok,
                    QStringLiteral("Error"));
        return;
    }
    // Any task other than Add or View reads as removing. For example, Add gives "not enough memory
    // to add the hidden message".
    const QString failed = task == EngineTask::Add    ? QStringLiteral("add the hidden message")
                           : task == EngineTask::View ? QStringLiteral("view the hidden message")
                                                      : QStringLiteral("remove the hidden message");
    showMessage(
        QStringLiteral("Sorry, there was not enough memory to %1.\nTry using a shorter piece of text.").arg(failed),
        MessageIcon::Warning, MessageButtons::Ok, QStringLiteral("Error"));
}

} // namespace hushlattice::ui
