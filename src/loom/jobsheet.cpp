/*
 * Fills a sheet from one document: identity, length and chip come from a single written image, the
 * rows and total from the document, the pictures from two RenderPicture calls that share one
 * request. An absent setup stays absent in the sheet, though the cloth is then drawn on a default
 * loom.
 */
#include "loom/jobsheet.h"

#include "doc/programidentity.h"
#include "download/chiptypes.h"
#include "loom/picture.h"

#include <ctime>
#include <utility>

SJobSheet MakeJobSheet(const CWeaveDoc& doc, std::string fileName,
                       std::optional<SLoomSetup> setup) {
    SJobSheet sheet;
    sheet.fileName = std::move(fileName);
    sheet.date = JobSheetDate();
    std::vector<std::uint8_t> image;
    doc.WriteImage(image);
    sheet.identity = FormatIdentity(ProgramIdentity(image));
    sheet.imageLength = image.size();
    if (const SChipInfo* chip = SmallestChipFor(image.size()))
        sheet.smallestChip = chip->name;
    for (const CLoopBody& body : doc.m_loopBodies)
        sheet.loopBodies.push_back(
            {body.m_picks.size(), body.GetLoopCount(), body.m_picks.size() * body.GetLoopCount()});
    sheet.totalPicks = doc.GetTotalPicks();

    const SLoomSetup loom = setup.value_or(SLoomSetup{});
    SPictureRequest request;
    request.picks = kJobSheetPicturePicks;
    request.view = EPictureView::Program;
    RenderPicture(doc.m_loopBodies, loom, request, sheet.programPicture);
    request.view = EPictureView::Cloth;
    // Whole repeats of the threading, about as wide as the program's 40 channels.
    const std::uint64_t repeat = ThreadingRepeat(loom).size();
    // Rounds 40 up to whole repeats: a straight draw on 24 shafts gives 24 * (63 / 24) = 48 ends,
    // a point draw of 46 ends gives 46.
    request.ends = repeat * ((40 + repeat - 1) / repeat);
    RenderPicture(doc.m_loopBodies, loom, request, sheet.clothPicture);
    sheet.setup = std::move(setup);
    return sheet;
}

std::string JobSheetDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
#if defined(_WIN32)
    localtime_s(&local, &now);
#else
    localtime_r(&now, &local);
#endif
    char text[32];
    // strftime returns the length without the terminator, here 16.
    return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local));
}
