#pragma once

#include <QString>

class QFileDevice;

// Messages for a file that cannot be read or written, ending with the
// system's reason in Serbian: "Ne mogu da pročitam datoteku X: datoteka ne
// postoji."
namespace FileProblem {

enum class Access { Read, Write };

// Why `file` could not be opened or used for `access`, as a short Serbian
// clause without a final stop ("datoteka ne postoji", "pristup nije
// dozvoljen", "to je fascikla, a ne datoteka"). Asked right after the
// failure: the file's error and the state of its path say it.
QString reason(const QFileDevice &file, Access access);

// "Ne mogu da pročitam datoteku X: <reason>."
QString cannotRead(const QFileDevice &file);
// "Ne mogu da upišem datoteku X: <reason>."
QString cannotWrite(const QFileDevice &file);

} // namespace FileProblem
