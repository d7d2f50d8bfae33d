#include "HushLatticeInterface.h"

#include "MainForm.h"

#include <QGuiApplication>

namespace hushlattice {

std::unique_ptr<HushLatticeText> CurrentText;
bool AddingMessage = false;

void RemoveHiddenMessage() {
    CurrentText->SetMessage(u"");
    mainForm()->setCoverText(CurrentText->MainText());
    showMessage(QStringLiteral("The hidden message has been successfully obliterated."), MessageIcon::Information);
}

void OpenWebSite() {
    if (!desktop().openWebAddress(QUrl(AppIdentity::webAddress())))
        showMessage(QStringLiteral("Sorry, the web browser could not be loaded."), MessageIcon::Warning,
                    MessageButtons::Ok, QStringLiteral("Error"));
}

MessageAnswer showMessage(const QString& text, MessageIcon icon, MessageButtons buttons, const QString& caption) {
    return desktop().messageBox(text, icon, buttons, caption);
}

void setBusyCursor(bool busy) {
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

QString trimSpaces(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first) == QLatin1Char(' '))
        ++first;
    while (last > first && text.at(last - 1) == QLatin1Char(' '))
        --last;
    return text.mid(first, last - first);
}

} // namespace hushlattice
