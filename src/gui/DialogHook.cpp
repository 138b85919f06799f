/*
 * Keeps one answer function, a log of dialogs and three pending file names in file-wide state. A
 * name is set, tested with its has function, then taken, which empties its slot.
 */
#include "DialogHook.h"

#include <optional>

namespace {
DialogHook::Answer currentAnswer;
QList<ShownDialog> shownDialogs;
// Unset differs from set but empty, since an empty name stands for Cancel.
std::optional<QString> nextOpenFileName;
std::optional<QString> nextSaveFileName;
std::optional<QString> nextPrintFile;
} // namespace

namespace DialogHook {

void install(const Answer &answer)
{
    currentAnswer = answer;
}

void uninstall()
{
    currentAnswer = nullptr;
    // Names not yet taken are dropped with the answer; the log stays until clearShown().
    nextOpenFileName.reset();
    nextSaveFileName.reset();
    nextPrintFile.reset();
}

bool installed()
{
    return bool(currentAnswer);
}

int answer(const ShownDialog &dialog)
{
    shownDialogs.append(dialog);
    // The dialog is logged even with no answer installed; the result is then 0.
    return currentAnswer ? currentAnswer(dialog) : 0;
}

QList<ShownDialog> shown()
{
    return shownDialogs;
}

void clearShown()
{
    shownDialogs.clear();
}

void setNextOpenFileName(const QString &fileName)
{
    nextOpenFileName = fileName;
}

bool hasNextOpenFileName()
{
    return nextOpenFileName.has_value();
}

QString takeNextOpenFileName()
{
    // Unset and Cancel both come back empty here, so hasNextOpenFileName() must be asked first.
    const QString name = nextOpenFileName.value_or(QString());
    nextOpenFileName.reset();
    return name;
}

void setNextSaveFileName(const QString &fileName)
{
    nextSaveFileName = fileName;
}

bool hasNextSaveFileName()
{
    return nextSaveFileName.has_value();
}

QString takeNextSaveFileName()
{
    const QString name = nextSaveFileName.value_or(QString());
    nextSaveFileName.reset();
    return name;
}

void setNextPrintFile(const QString &fileName)
{
    nextPrintFile = fileName;
}

bool hasNextPrintFile()
{
    return nextPrintFile.has_value();
}

QString takeNextPrintFile()
{
    const QString name = nextPrintFile.value_or(QString());
    nextPrintFile.reset();
    return name;
}

} // namespace DialogHook
