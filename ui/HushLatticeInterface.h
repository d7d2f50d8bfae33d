#pragma once

#include "platform/AppIdentity.h"
#include "platform/MessageTexts.h"
#include "ui/Desktop.h"

#include <QString>

namespace hushlattice {

// Opens the maker's web page in the default browser, or says that the browser could not be started.
void OpenWebSite();

// Every message box of the program: text, icon, buttons and caption (the application title unless given).
MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          const QString& caption = AppIdentity::title());

// Whether a message is protected with a passphrase, as the windows say it.
QString protectionText(bool protectedMessage);

// What the engine was given a text for when it ran out of memory.
enum class EngineTask { Add, View, Remove };

// Says that the engine had not enough memory for the task.
void showNotEnoughMemory(EngineTask task);

} // namespace hushlattice
