// Article extraction on a 500 KB news page: wall and CPU time per page
// (median of the runs) and the peak heap growth during one extraction,
// counted by this program's own malloc, against the goals of under 20 ms
// and under 10 bytes of memory per page byte.
//
//   bench_article [ROUNDS] [KILOBYTES]
//
// Two pages are measured: one in the shape of a news site's article page
// (most of its bytes scripts, style sheets, icons, menus and comments around
// a few kilobytes of text), which the goals are about, and for comparison
// one of the same size that is markup and text only, all of which the HTML
// parser has to read.

#include "news/ArticleExtractor.h"

#include <QByteArray>
#include <QUrl>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <vector>

// The counting allocator: every allocation of the process (Qt, gumbo, the
// standard library) comes through here and is passed on to glibc's own.
extern "C" {
// The functions defined below have to reach glibc through these names: a malloc() that called
// malloc() would never return.
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *memory, size_t size);
void *__libc_memalign(size_t alignment, size_t size);
void __libc_free(void *memory);
}

namespace {

// Both counters are constant-initialised atomics, so they are ready for allocations made before
// main() and from any thread.
std::atomic<long long> heapInUse{0};
std::atomic<long long> heapPeak{0};

// Counts the usable size of the block, which can exceed the size asked for, because uncounted()
// can find that same figure again from the pointer alone.
void counted(void *memory)
{
    if (!memory)
        return;
    const long long now = heapInUse += (long long)malloc_usable_size(memory);
    long long peak = heapPeak.load();
    // A failed exchange reloads `peak`, so the loop ends once this thread has stored its value or
    // another has stored one at least as high.
    while (now > peak && !heapPeak.compare_exchange_weak(peak, now)) {
    }
}

// Has to run before the block is freed, since the size is read from the live block.
void uncounted(void *memory)
{
    if (memory)
        heapInUse -= (long long)malloc_usable_size(memory);
}

} // namespace

extern "C" {
void *malloc(size_t size)
{
    void *memory = __libc_malloc(size);
    counted(memory);
    return memory;
}
void *calloc(size_t count, size_t size)
{
    void *memory = __libc_calloc(count, size);
    counted(memory);
    return memory;
}
// The old block is taken off before the call because its size cannot be read afterwards; growing
// from 104 to 152 usable bytes thus adds 48 instead of counting both. If the call fails, the old
// block still exists and is counted back. With size 0 glibc frees the block and returns null, and
// nothing is added.
void *realloc(void *memory, size_t size)
{
    uncounted(memory);
    void *moved = __libc_realloc(memory, size);
    counted(moved ? moved : (size == 0 ? nullptr : memory));
    return moved;
}
void free(void *memory)
{
    uncounted(memory);
    __libc_free(memory);
}
// The two functions below come through here, so an aligned block is counted once, and free() takes
// it off like any other.
void *memalign(size_t alignment, size_t size)
{
    void *memory = __libc_memalign(alignment, size);
    counted(memory);
    return memory;
}
void *aligned_alloc(size_t alignment, size_t size)
{
    return memalign(alignment, size);
}
int posix_memalign(void **result, size_t alignment, size_t size)
{
    *result = memalign(alignment, size);
    return *result ? 0 : ENOMEM;
}
}

namespace {

const char *const Sentences[] = {
    "Vlada Srbije usvojila je na današnjoj sednici predlog zakona o budžetu za narednu godinu, rekao je ministar.",
    "Ministar finansija rekao je da će deficit biti manji nego prošle godine, a plate u javnom sektoru veće.",
    "Opozicija tvrdi da su procene rasta privrede previše optimistične i da građani neće osetiti poboljšanje.",
    "Na sednici je razmatran i izveštaj o radu javnih preduzeća u prvih šest meseci ove godine, navodi se.",
};

// The same four sentences fill the article, the JSON headlines, the comments and the sidebar
// links, so the wording alone does not tell which part is the article.
QByteArray sentence(int i)
{
    return Sentences[i % 4];
}

// A news site's article page of about `size` bytes.
QByteArray newsSitePage(int size)
{
    QByteArray head = "<!DOCTYPE html><html lang=\"sr\"><head><meta charset=\"utf-8\"><title>Budžet usvojen | Vesti</title>"
                      "<meta property=\"og:title\" content=\"Budžet usvojen\">";
    // The head parts scale with the page: at 512000 bytes the styles take about 51200, the JSON
    // 102400 and the script 85300, each running over by less than one item.
    QByteArray css = "<style>";
    for (int i = 0; css.size() < size / 10; ++i)
        css += ".c" + QByteArray::number(i) + " .article-text p { margin: 0 0 12px; font: 16px/1.5 Arial; color: #333; }\n";
    head += css + "</style>";
    QByteArray json = "<script type=\"application/ld+json\">{\"@type\":\"NewsArticle\",\"items\":[";
    for (int i = 0; json.size() < size / 5; ++i)
        json += "{\"id\":" + QByteArray::number(i) + ",\"headline\":\"" + sentence(i) + "\",\"url\":\"/vesti/" + QByteArray::number(i) + "\"},";
    // The empty object takes up the comma left by the last item, which keeps the JSON valid.
    head += json + "{}]}</script>";
    QByteArray script = "<script>";
    // The unescaped < and && are legal inside a script, and a parser has to pass over them without
    // taking them for markup.
    for (int i = 0; script.size() < size / 6; ++i)
        script += "googletag.cmd.push(function(){ googletag.defineSlot('/1234/vesti/" + QByteArray::number(i)
            + "', [300, 250], 'div-gpt-ad-" + QByteArray::number(i) + "').addService(googletag.pubads()); if (a < b && c > d) x++; });\n";
    head += script + "</script></head>";

    QByteArray icon = "<svg class=\"icon\" viewBox=\"0 0 24 24\"><path d=\"M12 2C6.48 2 2 6.48 2 12s4.48 10 10 10 10-4.48 "
                      "10-10S17.52 2 12 2zm0 18c-4.41 0-8-3.59-8-8s3.59-8 8-8 8 3.59 8 8-3.59 8-8 8z\"/></svg>";
    QByteArray menu = "<header class=\"site-header\"><nav class=\"main-menu\"><ul>";
    for (int i = 0; i < 120; ++i)
        menu += "<li class=\"menu-item\"><a class=\"menu-link\" href=\"/rubrika/" + QByteArray::number(i) + "\">" + icon
            + "Rubrika " + QByteArray::number(i) + "</a></li>";
    menu += "</ul></nav></header>";

    QByteArray article = "<main><article class=\"article\"><h1>Budžet usvojen</h1><p class=\"lead\">" + sentence(0) + "</p>"
                         "<div class=\"article-text\">";
    for (int i = 0; i < 40; ++i) {
        article += "<p>" + sentence(i) + " " + sentence(i + 1) + " <a href=\"/vesti/" + QByteArray::number(i) + "\">Više</a></p>";
        // True for i = 7, 15, 23, 31 and 39, which puts five advertisement blocks among the forty
        // paragraphs.
        if (i % 8 == 7)
            article += "<div class=\"ad\"><div id=\"div-gpt-ad-" + QByteArray::number(i) + "\"></div><script>googletag.display('x');</script></div>";
    }
    article += "</div><div class=\"share\">" + icon + icon + icon + "</div></article>";

    QByteArray tail = "<section id=\"comments\" class=\"comments\">";
    // Begins by closing the comments section opened in `tail`, so the two have to be joined in
    // that order.
    QByteArray rest = "</section></main><aside class=\"sidebar\"><ul class=\"related\">";
    for (int i = 0; i < 60; ++i)
        rest += "<li><a href=\"/vesti/" + QByteArray::number(i) + "\"><img src=\"/slike/" + QByteArray::number(i) + ".jpg\">" + sentence(i) + "</a></li>";
    rest += "</ul></aside><footer class=\"site-footer\">© Vesti</footer><script src=\"/js/site.js\"></script></body></html>";
    // The comments are written last because they fill whatever the other parts leave. When those
    // parts already exceed `size`, the signed difference below turns negative, no comment is added
    // and the page comes out larger than asked.
    const int fixed = int(head.size() + menu.size() + article.size() + rest.size()) + 20;
    for (int i = 0; tail.size() < size - fixed - 200; ++i)
        tail += "<div class=\"comment\"><span class=\"author\">Čitalac " + QByteArray::number(i) + "</span>" + icon + "<p>"
            + sentence(i + 2) + "</p><a class=\"reply\" href=\"#\">Odgovori</a></div>";
    return head + "<body>" + menu + article + tail + rest;
}

// A page of the same size that is nothing but markup and text.
QByteArray markupOnlyPage(int size)
{
    QByteArray page = "<!DOCTYPE html><html><head><title>Tekst</title></head><body><nav><ul>";
    for (int i = 0; i < 100; ++i)
        page += "<li><a href=\"/r/" + QByteArray::number(i) + "\">Rubrika</a></li>";
    page += "</ul></nav><article><h1>Tekst</h1>";
    // Leaves 40 bytes for the closing tags, which take 24; the last paragraph may still carry the
    // page past `size`.
    for (int i = 0; page.size() < size - 40; ++i)
        page += "<p class=\"para\">" + sentence(i) + " <b>" + sentence(i + 1) + "</b></p>\n";
    return page + "</article></body></html>";
}

// Covers the calling thread alone; work done on another thread would not show.
double cpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// The monotonic clock does not jump when the system time is set, so the differences stay
// meaningful.
double wallMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

// Takes a copy because it sorts. Needs at least one value; 21 runs give the eleventh smallest, an
// even count the upper of the middle two.
double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures
{
    double wallMs;
    double cpuMs;
    // Comes from the largest peak of all rounds, unlike the two times, which are medians.
    double bytesPerByte;
    bool found;
};

Figures measure(const char *name, const QByteArray &page, int rounds)
{
    const QUrl url(QStringLiteral("https://www.example.rs/vesti/1.html"));
    std::vector<double> wall;
    std::vector<double> cpu;
    long long peakGrowth = 0;
    qsizetype textSize = -1;
    for (int round = 0; round < rounds; ++round) {
        const long long before = heapInUse.load();
        // Starts the peak at the present level, so the page and whatever else is already held are
        // left out of the growth. The previous round's article is gone by now, as it lived inside
        // the loop body.
        heapPeak = before;
        const double wallStart = wallMilliseconds();
        const double cpuStart = cpuMilliseconds();
        const auto article = ArticleExtractor::extract(page, "text/html; charset=utf-8", url);
        // Read before the wall clock, as the CPU clock was started after it, so the CPU span lies
        // within the wall span.
        cpu.push_back(cpuMilliseconds() - cpuStart);
        wall.push_back(wallMilliseconds() - wallStart);
        peakGrowth = std::max(peakGrowth, heapPeak.load() - before);
        // -1 marks no article and 0 an article without text; neither counts as found.
        textSize = article ? article->plainText.size() : -1;
    }
    // A growth of 2560000 bytes on a page of 512000 gives 5.00.
    const double perByte = double(peakGrowth) / double(page.size());
    const double wallMs = median(wall);
    const double cpuMs = median(cpu);
    std::printf("| %-22s | %7.0f KB | %8.1f ms | %8.1f ms | %9.1f MB | %6.2f B/B | %8lld chars |\n", name,
                page.size() / 1024.0, wallMs, cpuMs, peakGrowth / 1048576.0, perByte, (long long)textSize);
    return Figures{wallMs, cpuMs, perByte, textSize > 0};
}

} // namespace

int main(int argc, char **argv)
{
    // atoi() gives 0 for text that is no number, and max() raises it to 1, so median() is sure to
    // have a value. The page size below is guarded the same way; its default of 500 makes 512000
    // bytes.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    const int size = (argc > 2 ? std::max(1, std::atoi(argv[2])) : 500) * 1024;
    std::printf("Article extraction, median of %d runs; memory is the peak heap growth during one extraction.\n\n", rounds);
    std::printf("| %-22s | %10s | %11s | %11s | %12s | %10s | %14s |\n", "page", "size", "wall", "CPU", "peak heap",
                "per byte", "text found");
    // Each rule is two dashes longer than its column, for the spaces beside the text. The
    // temporary arrays live until printf() has returned, so their pointers stay valid.
    std::printf("|%s|%s|%s|%s|%s|%s|%s|\n", QByteArray(24, '-').constData(), QByteArray(12, '-').constData(),
                QByteArray(13, '-').constData(), QByteArray(13, '-').constData(), QByteArray(14, '-').constData(),
                QByteArray(12, '-').constData(), QByteArray(16, '-').constData());
    const QByteArray site = newsSitePage(size);
    const QByteArray markup = markupOnlyPage(size);
    const Figures judged = measure("news site article page", site, rounds);
    measure("markup and text only", markup, rounds);
    // CPU time is what the extraction costs; the wall time also holds
    // whatever else the machine was doing.
    const bool fast = judged.cpuMs < 20;
    const bool small = judged.bytesPerByte < 10;
    std::printf("\nGoals on the news site page: under 20 ms: %s (CPU %.1f ms, wall %.1f ms); "
                "under 10 bytes per page byte: %s (%.2f)%s\n",
                fast ? "met" : "MISSED", judged.cpuMs, judged.wallMs, small ? "met" : "MISSED", judged.bytesPerByte,
                judged.found ? "" : "; NO TEXT FOUND");
    // Missing text fails the run as well, so an extraction that is quick because it finds nothing
    // does not pass.
    return fast && small && judged.found ? 0 : 1;
}
