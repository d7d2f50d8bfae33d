#pragma once

#include "platform/AppIdentity.h"
#include "ui/Desktop.h"

#include <QString>
#include <exception>

namespace hushlattice::ui {

// Every message box of the program: text, icon, buttons, caption (the application title unless given) and, with Yes
// and No, the default answer.
MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          const QString& caption = platform::AppIdentity::title(),
                          MessageAnswer defaultAnswer = MessageAnswer::Yes);

// What the engine was given a text for when it ran out of memory.
enum class EngineTask { Add, View, Remove };

// Says why a task failed: that there was not enough memory for it when an allocation failed, and otherwise the
// failure's own text in an error box.
void showFailure(EngineTask task, const std::exception& failure);

} // namespace hushlattice::ui
