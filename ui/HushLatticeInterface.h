#pragma once

namespace hushlattice::ui {

// What the main window and the splash screen share: the link to the maker's web page.

// Opens the maker's web page in the default browser, or says that the browser could not be started.
void OpenWebSite();

} // namespace hushlattice::ui
