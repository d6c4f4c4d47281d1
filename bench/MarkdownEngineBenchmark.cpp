/*
 * Times MarkdownEngine::markdownToHtml on two kinds of input: everyday blocks repeated and cut to
 * an exact length, and short hostile pieces repeated to a given length. Both kinds build their
 * text first and hand it to runConversion, which times the conversion alone and reports a byte
 * rate. The typical cases are registered by macro, the hostile ones in a loop over a table while
 * static objects are initialized, so both are known before main runs.
 */
#include "markdown_engine/MarkdownEngine.h"

#include <QStringList>

#include <benchmark/benchmark.h>

#include <utility>

namespace {

// Message Markdown as people write it: paragraphs with emphasis, code and links, lists, quotes, code blocks.
QString typicalMarkdown(qsizetype size)
{
    static const QStringList blocks = {
        QStringLiteral("Hi team, the **release** of _version 9_ is ready: see [the notes](https://example.com/notes "
                       "\"Notes\") and run `make test` before you merge.\n\n"),
        QStringLiteral("- fixed the *login* time-out\n- the `--listen` option takes HOST:PORT\n- <docs@example.com>\n\n"),
        QStringLiteral("1. build\n2. test\n3. ship it\n\n"),
        QStringLiteral("> Quoting the last message:\n> it **works** on my machine \\*really\\*\n\n"),
        QStringLiteral("    int main()\n    {\n        return 0;\n    }\n\n"),
        QStringLiteral("Status\n------\n\nAll green, see ![chart](https://example.com/c.png) and <https://example.com/ci>.\n\n"),
    };
    QString text;
    for (qsizetype i = 0; text.size() < size; ++i)
        text += blocks[i % blocks.size()];
    // The loop adds whole blocks and so overshoots; the cut makes the length exact and may end the
    // text inside a link or a code block.
    text.truncate(size);
    return text;
}

void runConversion(benchmark::State &state, const QString &markdown, MarkdownEngine::HtmlMode mode)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(MarkdownEngine::markdownToHtml(markdown, mode));
    // size() counts UTF-16 units; the inputs here are plain ASCII, so that equals their bytes in
    // UTF-8.
    state.SetBytesProcessed(state.iterations() * markdown.size());
}

} // namespace

// The push-text builder converts every Markdown message on the main thread: 4 KB is a long message.
static void BM_TypicalMarkdown(benchmark::State &state)
{
    // The second argument is the HtmlMode as a number, so the pairs registered below depend on the
    // enum's values.
    runConversion(state, typicalMarkdown(state.range(0)), MarkdownEngine::HtmlMode(state.range(1)));
}
BENCHMARK(BM_TypicalMarkdown)->Args({4096, 0})->Args({4096, 1})->Args({1 << 16, 1})->Args({1 << 18, 1})->Args({1 << 20, 0})->Args({1 << 20, 1})
    ->Unit(benchmark::kMicrosecond);

// Hostile runs at 1k, 10k and 100k characters: the time per byte must stay flat.
static const std::pair<const char *, const char *> hostileRuns[] = {
    {"OpeningBrackets", "["},      {"NestedBrackets", "[a]("},   {"QuoteMarkers", ">"},
    {"Asterisks", "*"},            {"Underscores", "_"},         {"OpeningEmphasis", "*a "},
    {"Backticks", "`"},            {"CodeSpans", "`a` "},        {"LessThans", "<"},
    {"ImageOpeners", "!["},        {"GrowingBacktickRuns", "a`a``a```"},
};

static void BM_HostileRun(benchmark::State &state, const char *piece)
{
    const QString unit = QString::fromUtf8(piece);
    // The division rounds down: the nine characters of GrowingBacktickRuns fit 111 times into
    // 1000, which gives 999 characters.
    runConversion(state, unit.repeated(state.range(0) / unit.size()), MarkdownEngine::HtmlModeEscape);
}

// The variable exists only so that its initializer runs the registration before main; the pieces
// are string literals and outlive it.
static const bool hostileRunsRegistered = [] {
    for (const auto &[name, piece] : hostileRuns) {
        benchmark::RegisterBenchmark((std::string("BM_HostileRun/") + name).c_str(), BM_HostileRun, piece)
            ->Arg(1000)
            ->Arg(10000)
            ->Arg(100000)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

BENCHMARK_MAIN();
