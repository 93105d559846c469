#include <algorithm>
#include <functional>
#include <random>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <pugixml.hpp>

#include "benchmarks.h"
#include "model_format/pixom_reader.h"
#include "model_format/utilities.h"

namespace KIVO::Bench {
namespace {

constexpr int BRICKS = 100000;
constexpr int RUNS = 9;

/// A model file of `count` bricks of one part each, laid out and numbered as a model tool writes them.
std::string ModelText(int count) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-1, 1);
    std::string text;
    auto writer = PIXOM::Utilities::CreateXmlWriter(nullptr, &text);
    writer->WriteStartElement("PIXOM");
    writer->WriteAttributeString("name", "Benchmark");
    PIXOM::Utilities::WritePixomMeta(*writer, {1, 0});
    writer->WriteStartElement("Bricks");
    for (int i = 0; i < count; ++i) {
        const Quat q = glm::normalize(Quat(spread(random), spread(random), spread(random), spread(random)));
        const Mat4 r = PIXOM::Utilities::RotationQuarternion(q);
        std::vector<std::string> numbers;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                numbers.push_back(PIXOM::Utilities::TruncateDecimalFloat(r[column][row]));
            }
        }
        for (int axis = 0; axis < 3; ++axis)
            numbers.push_back(PIXOM::Utilities::TruncateDecimalFloat(spread(random) * 5));
        const std::string design = std::to_string(101 + i % 4);
        writer->WriteStartElement("Brick");
        writer->WriteAttributeString("refID", std::to_string(i));
        writer->WriteAttributeString("designID", design);
        writer->WriteStartElement("Part");
        writer->WriteAttributeString("refID", std::to_string(i));
        writer->WriteAttributeString("designID", design);
        writer->WriteAttributeString("materials", i % 3 ? "21" : "21,0,4");
        if (i % 5 == 0) writer->WriteAttributeString("decoration", "0,12");
        writer->WriteStartElement("Bone");
        writer->WriteAttributeString("refID", std::to_string(i));
        writer->WriteAttributeString("transformation", fmt::format("{}", fmt::join(numbers, ", ")));
        writer->WriteEndElement();
        writer->WriteEndElement();
        writer->WriteEndElement();
    }
    writer->Close();
    return text;
}

/// One measurement of the rounds: `work` returns whether it did what it should.
struct Measure {
    std::function<bool()> work;
    std::vector<double> times;  ///< milliseconds of processor time, one a timed round
};

/// Runs the measurements in turns, one round of each at a time, the order turning every round so that none always
/// follows the same one; the first round warms each and is not timed.
void Interleave(std::vector<Measure*> measures) {
    for (int round = 0; round <= RUNS; ++round) {
        for (size_t i = 0; i < measures.size(); ++i) {
            Measure& measure = *measures[(i + round) % measures.size()];
            const double start = ThreadMilliseconds();
            if (!measure.work()) throw std::logic_error("The model file was not read");
            const double time = ThreadMilliseconds() - start;
            if (round > 0) measure.times.push_back(time);
        }
    }
}

void Run() {
    const std::string text = ModelText(BRICKS);
    // Both parses copy the text into one buffer and parse it there, into one document, as the library's own copying
    // parse does: the same memory, already touched, so that neither pays for fresh pages that the other found warm.
    std::string buffer = text;
    pugi::xml_document document;
    const auto parse = [&] {
        std::ranges::copy(text, buffer.begin());
        return static_cast<bool>(document.load_buffer_inplace(buffer.data(), buffer.size()));
    };
    size_t read = 0;
    Measure bare{parse};
    Measure full{[&] {
        if (!parse()) return false;
        PIXOM::Pixom pixom;
        const bool ok = PIXOM::PixomReader::ReadPixom(&document, pixom, true, true);
        read = pixom.bricks.size();
        return ok;
    }};
    pugi::xml_document parsed;
    parsed.load_buffer(text.data(), text.size());
    Measure records{[&] {
        PIXOM::Pixom pixom;
        return PIXOM::PixomReader::ReadPixom(&parsed, pixom, true, true);
    }};
    Interleave({&bare, &full, &records});
    if (read != BRICKS) throw std::logic_error("The reader lost bricks");
    const double bareMs = Median(bare.times), fullMs = Median(full.times);
    fmt::print(
        R"({{"bricks":{},"megabytes":{:.1f},"bare_parse_ms":{:.2f},"read_ms":{:.2f},"records_ms":{:.2f},"vs_bare_parse":{:.2f}}})"
        "\n",
        BRICKS, text.size() / 1e6, bareMs, fullMs, Median(records.times), fullMs / bareMs);
}

}  // namespace

void AddModelBenchmark(CLI::App& app) {
    app.add_subcommand("model", "Reading a model file of 100,000 bricks, against parsing its XML alone")->callback(Run);
}

}  // namespace KIVO::Bench
