#pragma once

#include "hushlattice/HushLatticeText.h"
#include "platform/AppIdentity.h"
#include "platform/MessageTexts.h"
#include "ui/Desktop.h"

#include <QString>
#include <memory>

namespace hushlattice {

class HelpForm;
class MainForm;
class MsgDlg;
class MsgInfo;
class SplashScreen;

// The one engine object of the run, created while the main window loads. Every window reaches the engine here.
extern std::unique_ptr<HushLatticeText> CurrentText;

// Set by the main window just before it opens the message dialog: true to add a message, false to view one.
extern bool AddingMessage;

// Removes the message from CurrentText's cover text (every gap becomes one space), puts the result into the main
// window and reports success. CurrentText must hold the cover text already.
void RemoveHiddenMessage();

// Switches the message dialog between viewing (read-only, with Edit, Remove and Info) and editing (with the length
// indicator and OK).
void SetEditMode(bool Editing);

// Opens the maker's web page in the default browser, or says that the browser could not be started.
void OpenWebSite();

// The windows. Each accessor loads its window on first use, without showing it, and returns the loaded window
// afterwards; closing a window unloads it (see FormSlot). Null when the window closed itself while loading.
MainForm* mainForm();
MsgDlg* msgDlg();
MsgInfo* msgInfo();
HelpForm* helpForm();
SplashScreen* splashScreen();

// Showing the windows that other windows open. A failure to show is the caller's to ignore.
void ShowSplashScreen();  // the first window of the run
void ShowMessageDialog(); // modal over the main window; reads AddingMessage while it loads
void ShowMessageInfo();   // modal over the message dialog
void ShowHelp();          // not modal, without owner

// Every message box of the program: text, icon, buttons and caption (the application title unless given).
MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons = MessageButtons::Ok,
                          const QString& caption = AppIdentity::title());

// The application-wide busy pointer (the wait cursor), on or off; calls nest.
void setBusyCursor(bool busy);

} // namespace hushlattice
