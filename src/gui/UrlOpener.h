#pragma once

#include <QUrl>
#include <functional>

// Hands an address to the user's browser or mail program. Only http and
// https (and mailto, where the caller allows it) are passed on.
namespace UrlOpener {

enum class Allow { Web, WebAndMail };

// Returns whether the address was handed on.
bool open(const QUrl &url, Allow allow = Allow::Web);

// Test seam: receives the addresses instead of the desktop.
void setHandler(const std::function<void(const QUrl &)> &handler);

} // namespace UrlOpener
