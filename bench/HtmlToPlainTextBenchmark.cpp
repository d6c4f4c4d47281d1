#include "push_texts/HtmlToPlainTextConverter.h"

#include <QString>

#include <benchmark/benchmark.h>

// HTML to plain text: 1 MB of HTML in under 5 ms, in one pass with the output reserved once. Beside the usual
// mix, the inputs that could make a converter scan again (references without ";", "<" storms, dense references),
// and a plain copy of the same size as the floor.

namespace {

constexpr qsizetype kInputUnits = 1 << 20;

QString repeatedTo(const QString &fragment, qsizetype size)
{
    QString text;
    text.reserve(size + fragment.size());
    while (text.size() < size)
        text += fragment;
    text.truncate(size);
    return text;
}

enum Input { MixedHtml, PlainText, DenseReferences, AmpersandsWithoutSemicolon, TagStorm, LongNumericReference };

QString input(int kind)
{
    switch (kind) {
    case MixedHtml:
        return repeatedTo(QStringLiteral("<p class=\"msg\"><b>Hello</b> world &amp; friends &lt;3 &#x1F600; "
                                         "caf&eacute; <a href=\"https://example.org/?a=1&b=2\">link</a></p>\n"),
                          kInputUnits);
    case PlainText:
        return repeatedTo(QStringLiteral("Plain words without any markup at all, line after line.\n"), kInputUnits);
    case DenseReferences:
        return repeatedTo(QStringLiteral("&amp;&lt;&#65;&#x42;&unknown;&nbsp;"), kInputUnits);
    case AmpersandsWithoutSemicolon:
        return repeatedTo(QStringLiteral("&"), kInputUnits);
    case TagStorm:
        return repeatedTo(QStringLiteral("<"), kInputUnits);
    case LongNumericReference:
        return QStringLiteral("&#") + repeatedTo(QStringLiteral("1234567890"), kInputUnits - 3) + u';';
    }
    return {};
}

void BM_HtmlToPlainText(benchmark::State &state)
{
    const QString html = input(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(HtmlToPlainTextConverter::toPlainText(html, true));
    state.SetBytesProcessed(state.iterations() * html.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_HtmlToPlainText)
    ->ArgName("input")
    ->DenseRange(MixedHtml, LongNumericReference)
    ->Unit(benchmark::kMillisecond)
    ;

// The floor: copying the same number of UTF-16 units into a reserved string.
void BM_CopyOfSameSize(benchmark::State &state)
{
    const QString html = input(MixedHtml);
    for (auto _ : state) {
        QString copy;
        copy.reserve(html.size());
        copy.append(QStringView(html));
        benchmark::DoNotOptimize(copy);
    }
    state.SetBytesProcessed(state.iterations() * html.size() * qsizetype(sizeof(QChar)));
}
BENCHMARK(BM_CopyOfSameSize)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
