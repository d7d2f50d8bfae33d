#include "platform/LineBreaks.h"

namespace hushlattice {

std::u16string toEngineText(const QString& text) {
    QString engineText = text;
    engineText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    engineText.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    return toEngineString(engineText);
}

QString fromEngineText(const std::u16string& text) {
    QString boxText = fromEngineString(text);
    boxText.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return boxText;
}

} // namespace hushlattice
