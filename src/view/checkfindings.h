// The program check as the editor shows it: a finding in one line of Chinese, and the question
// before a download.
#pragma once

#include <QString>
#include <vector>

#include "loom/programcheck.h"

// Where and what: "循环体 2 第 5 纬（织第 37 纬）：使用的 2 个选纬通道一个也没选".
QString FindingLine(const SCheckFinding& finding);

// The question before a download, with the first of `findings` (not empty).
QString DownloadQuestion(const std::vector<SCheckFinding>& findings);
