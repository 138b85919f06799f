#include "DialogHook.h"

#include <optional>

namespace {
DialogHook::Answer currentAnswer;
QList<ShownDialog> shownDialogs;
std::optional<QString> nextOpenFileName;
} // namespace

namespace DialogHook {

void install(const Answer &answer)
{
    currentAnswer = answer;
}

void uninstall()
{
    currentAnswer = nullptr;
    nextOpenFileName.reset();
}

bool installed()
{
    return bool(currentAnswer);
}

int answer(const ShownDialog &dialog)
{
    shownDialogs.append(dialog);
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
    const QString name = nextOpenFileName.value_or(QString());
    nextOpenFileName.reset();
    return name;
}

} // namespace DialogHook
