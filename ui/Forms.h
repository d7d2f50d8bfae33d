#pragma once

#include <QPointer>
#include <QWidget>

namespace hushlattice {

// The one instance of a window class. Using the window loads it when it is not loaded: the window is built from
// its layout and its Form_Load() runs, without showing it. Showing a loaded window does not load it again.
// Closing the window unloads it (deletes it), and the next use starts again from the layout. A window that
// closes itself in its Form_Load() leaves nothing loaded, and load() returns null.
template <class Form> class FormSlot {
public:
    static Form* load() {
        QPointer<Form>& form = instance();
        if (form)
            return form;
        auto* loading = new Form;
        loading->setAttribute(Qt::WA_DeleteOnClose);
        form = loading;
        loading->Form_Load();
        // Closing clears the attribute and schedules the deletion.
        if (!loading->testAttribute(Qt::WA_DeleteOnClose))
            form = nullptr;
        return form;
    }

    static bool isLoaded() { return !instance().isNull(); }

    // Discards the window at once, so that the next use loads a fresh one.
    static void unload() { delete instance().data(); }

private:
    static QPointer<Form>& instance() {
        static QPointer<Form> form;
        return form;
    }
};

} // namespace hushlattice
