/*
 * Writes a text file of points and times scripts that import, export, renumber or rescale them.
 * Importing and saving is also set against a Python script for time and memory; the other
 * comparisons set 100,000 points against 10,000.
 */
#include "bench/support/comparison.h"
#include "tests/support/session.h"

#include <fmt/core.h>

namespace vexa::bench {
namespace {

const std::string importFile = "set TXT_AsciiImport_FileName punkte.asc\nclick CMD_AsciiImport\n";

// Columns are 10, 14, 14 and 10 characters wide. The x values repeat after 300 points and the
// heights after 977, while y keeps growing.
void writePoints(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += fmt::format("{:<10}{:14.3f}{:14.3f}{:10.3f}  QPT13\n", i + 1, 33e6 + i % 300 * 7.1,
                            55e5 + i * 0.023, 400 + i % 977 * 0.013);
    test::writeText("punkte.asc", text);
}

// `before` runs untimed, for instance the import that an export needs. The file must be written
// ahead of it.
double secondsOf(int count, const std::string& before, const std::string& script)
{
    test::Session session;
    writePoints(count);
    session.run(before);
    return secondsFor([&] { session.run(script); });
}

struct Figures {
    Comparison time;
    Comparison memory;
};

/// One run gives both.
const Figures& besidePeer()
{
    // Runs at the first call and is kept, so the time and the memory comparison share one
    // measurement.
    static const Figures figures = [] {
        constexpr int count = 100'000;
        const test::ScratchFolder folder;
        writePoints(count);
        const PeerRun peer = runPeer("bench/points/write_blocks.py", {"punkte.asc"});
        const double seconds = secondsOf(count, "", importFile + "save plan.dxf");
        return Figures{{seconds, peer.seconds}, {peakMegabytes(), peer.megabytes, "MB"}};
    }();
    return figures;
}

bool growth(const std::string& name, const std::string& before, const std::string& script)
{
    // Takes the faster of two runs, each in a session of its own. The strings are captured by copy
    // because the measuring starts after this function has returned.
    return compareSizes("points: " + name, 12, 10'000, 100'000, [=](int count) {
        return std::min(secondsOf(count, before, script), secondsOf(count, before, script));
    });
}

const bool registered =
    compare("points: import and save 100000, against ezdxf", 1.0 / 8, [] { return besidePeer().time; }) &&
    compare("points: memory for that, against ezdxf", 1, [] { return besidePeer().memory; }) &&
    growth("import", "", importFile) &&
    growth("export", importFile, "set TXT_AsciiImport_FileName aus.asc\nclick CMD_AsciiExport\n> all\n>") &&
    growth("renumber", importFile, "click CMD_AcadRenumberPoints\n> A1\n> Mehrfach") &&
    growth("adapt to the scale", importFile,
           "set COMB_DWGProperties_MassStab 500\nclick CMD_DWGProperties_UpdateMassstab");

} // namespace
} // namespace vexa::bench
