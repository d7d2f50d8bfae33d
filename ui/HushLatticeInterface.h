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

// Says that the engine ran out of memory while it took a text to `task` ("add the hidden message").
void showNotEnoughMemory(const QString& task);

} // namespace hushlattice
