#include "view/checkfindings.h"

#include <QStringList>
#include <algorithm>

#include "res/texts.h"

namespace {

// Enough to see what is wrong without the question outgrowing the screen.
constexpr std::size_t kFindingsInQuestion = 5;

} // namespace

QString FindingLine(const SCheckFinding& finding) {
    QString place;
    if (finding.pick >= 0 && finding.wovenPick)
        place = ui::Tr(ui::kCheckPlacePick)
                    .arg(finding.loopBody + 1)
                    .arg(finding.pick + 1)
                    .arg(*finding.wovenPick + 1);
    else if (finding.pick >= 0)
        place = ui::Tr(ui::kCheckPlaceUnwovenPick).arg(finding.loopBody + 1).arg(finding.pick + 1);
    else if (finding.loopBody >= 0)
        place = ui::Tr(ui::kCheckPlaceLoopBody).arg(finding.loopBody + 1);
    else
        place = ui::Tr(ui::kCheckPlaceProgram);
    // The check's own text, in the interface's language, says what and whether across a seam.
    return ui::Tr(ui::kCheckFindingLine).arg(place, QString::fromStdString(finding.text));
}

QString DownloadQuestion(const std::vector<SCheckFinding>& findings) {
    QStringList lines;
    const std::size_t shown = std::min(findings.size(), kFindingsInQuestion);
    for (std::size_t i = 0; i < shown; ++i)
        lines << FindingLine(findings[i]);
    if (findings.size() > shown)
        lines << ui::Tr(ui::kCheckMoreFindings);
    return ui::Tr(ui::kCheckDownloadQuestion)
        .arg(findings.size())
        .arg(lines.join(QLatin1Char('\n')));
}
