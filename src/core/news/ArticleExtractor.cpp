#include "news/ArticleExtractor.h"

namespace ArticleExtractor {

std::optional<ExtractedArticle> extract(const QByteArray &page, const QByteArray &contentType, const QUrl &pageUrl)
{
    Q_UNUSED(page)
    Q_UNUSED(contentType)
    Q_UNUSED(pageUrl)
    return std::nullopt;
}

} // namespace ArticleExtractor
