#pragma once

#include "hushlattice/HushLatticeText.h"
#include "platform/QtEnginePlatform.h"
#include "tests/ui/FakeDesktop.h"
#include "tests/ui/ModalCloser.h"

#include <QLocale>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>

namespace hushlattice::ui {

// The engine's platform in window tests: the program's own, with Qt's date texts in the test's locale, and a fixed
// clock, a title to choose and an engine that can be made to run out of memory.
class WindowTestPlatform : public platform::QtEnginePlatform {
public:
    std::u16string title = u"HushLattice";
    engine::DateValue clock{2004, 3, 12, 14, 5, 9};
    bool outOfMemory = false;           // every reading and writing of a text fails as if memory ran out
    std::optional<std::string> failure; // or fails with a std::runtime_error of this text

    std::u16string applicationTitle() const override { return title; }
    engine::DateValue now() const override { return clock; }
    void setBusy(bool busy) override {
        if (busy && outOfMemory)
            throw std::bad_alloc();
        if (busy && failure)
            throw std::runtime_error(*failure);
    }
};

// What every window test stands on, made afresh for each test function: a fake desktop that answers every message
// box, a closer for stray modal windows, a British English locale, and a fresh engine.
class WindowTestEnvironment {
public:
    // The closer's interval is the time a test has to act inside a modal window.
    explicit WindowTestEnvironment(int closerInterval = 2000) : desktopOverride_(desktop) {
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        modalCloser.start(closerInterval);
    }
    ~WindowTestEnvironment() { QLocale::setDefault(previousLocale_); }
    WindowTestEnvironment(const WindowTestEnvironment&) = delete;
    WindowTestEnvironment& operator=(const WindowTestEnvironment&) = delete;

    FakeDesktop desktop;
    std::shared_ptr<WindowTestPlatform> platform = std::make_shared<WindowTestPlatform>();
    engine::HushLatticeText engine{platform};
    ModalCloser modalCloser;

private:
    DesktopOverride desktopOverride_;
    QLocale previousLocale_;
};

} // namespace hushlattice::ui
