// Draws a job sheet onto pages: the one layout that the PDF of tessara-cli sheet and the editor's
// printer both get.
#pragma once

#include <cstdint>
#include <vector>

#include "loom/jobsheet.h"

class QPagedPaintDevice;

// A4 portrait with margins of 15 mm; a device that prints sets this before its dialog.
void SetJobSheetPage(QPagedPaintDevice& device);
// The sheet on the device's pages from the first: one page, more when the loop-body table goes
// on.
void PaintJobSheet(const SJobSheet& sheet, QPagedPaintDevice& device);
// The sheet as a PDF. Needs a QGuiApplication; tessara-cli makes one on the offscreen platform.
std::vector<std::uint8_t> JobSheetPdf(const SJobSheet& sheet);
