#pragma once

#include "hushlattice/SystemPlatform.h"

#include <QString>
#include <functional>

namespace hushlattice::platform {

// The engine's platform for the program and the tool: the application's identity, date texts in the user's
// locale, and a busy pointer that the windows install (the tool has none).
class QtEnginePlatform : public engine::SystemPlatform {
public:
    using BusyHandler = std::function<void(bool busy)>;

    explicit QtEnginePlatform(BusyHandler busyHandler = {});

    std::u16string applicationTitle() const override;
    int majorVersion() const override;
    std::u16string longDate(const engine::DateValue& value) const override;
    std::u16string shortTime(const engine::DateValue& value) const override;
    void setBusy(bool busy) override;

private:
    BusyHandler busyHandler_;
};

} // namespace hushlattice::platform
