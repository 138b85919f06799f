#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Shared by the fuzz targets: each one defines the two libFuzzer entry points
// and calls these helpers.
namespace FuzzSupport {

// Creates the one QCoreApplication of the process and silences Qt's own
// warnings, which would otherwise flood the fuzzer's output.
void initialize();

// The input as a byte array of its own.
QByteArray bytes(const uint8_t *data, size_t size);

// An input may begin with a line "Content-Type: ..." standing for the header
// the server sent with the body; the rest is the body. Without that line the
// body is the whole input and the content type is empty.
void splitContentType(const QByteArray &input, QByteArray &contentType, QByteArray &body);

// A property every input must keep has been broken: report and stop, so the
// fuzzer saves the input.
[[noreturn]] void fail(const char *what);

} // namespace FuzzSupport

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);
