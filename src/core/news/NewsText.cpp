#include "news/NewsText.h"

namespace NewsText {

QString toDisplayHtml(const QString &html)
{
    return html.toHtmlEscaped();
}

QString toPlainText(const QString &html)
{
    return html;
}

} // namespace NewsText
