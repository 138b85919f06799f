#pragma once

#include "print/PrintModule.h"

#include <QStringList>

// Finds and loads the print module for the commands that write a PDF or a
// picture (--pdf, --png, --svg); no other command loads it.
namespace PrintModuleLoader {

// Whether the command line asks for a document.
bool wanted(const QStringList &args);

// The loaded module's table, loaded on the first call; null with `error`
// set when it cannot be found or loaded.
const PrintModuleApi *api(QString *error);

// The module's table or a KursError.
const PrintModuleApi &required();

} // namespace PrintModuleLoader
