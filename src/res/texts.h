// Every user-visible text of the editor, as UTF-8; the core's own texts are in doc/coretexts.h.
#pragma once

namespace texts {

// Document
inline constexpr char kProductTitle[] = "Tessara 多臂纹版编辑器";
inline constexpr char kReadErrorCaption[] = "文件读取错误";
inline constexpr char kReadErrorText[] = "文件格式不合法！";
inline constexpr char kSaveErrorCaption[] = "保存文件错误";
inline constexpr char kSaveErrorText[] = "无法保存到当前文件中！";
// A failed write in place: the old file may be gone as well; %1 is the copy of its old contents.
inline constexpr char kSaveErrorDamagedText[] =
    "无法保存到当前文件中！原来的文件可能已经损坏，它原来的内容保存在“%1”中。请用“另存”把程序保存到"
    "别的位置。";
// A save that could not keep the owner or group of the file it replaced.
inline constexpr char kSaveOwnerChangedText[] =
    "文件已经保存，但是无法保留它原来的所有者或用户组，现在它属于当前用户。";
inline constexpr char kSaveQuestionCaption[] = "保存提示";
inline constexpr char kSaveQuestionText[] = "数据内容已经被修改了，您要保存吗？";
// After the program image's filter; the formats' filters are the core's texts.
inline constexpr char kFileFilterAll[] = "所有文件(*.*)";
// Opening a WIF or JSON whose picks repeat: %d is the number of loop bodies, then of picks.
inline constexpr char kPackQuestionCaption[] = "压缩提示";
inline constexpr char kPackQuestionText[] = "该设计可压缩为 %d 个循环体（%d 纬），是否压缩？";
// After 另存 as WIF, above the core's list of the picks and the channels they lose.
inline constexpr char kExportLossesCaption[] = "另存提示";
inline constexpr char kExportLossesText[] =
    "WIF 文件每纬只能有一种纬纱颜色：下列纬选择了多个选纬通道，设计图中只保留最低的一个，"
    "文件的私有部分仍保存全部通道。";
inline constexpr char kPasteErrorCaption[] = "粘贴错误";
inline constexpr char kPasteMismatchText[] = "拷贝和粘贴数据不匹配！";

// Preview
inline constexpr char kPreviewCaption[] = "预览";
inline constexpr char kPreviewOk[] = "确定";
inline constexpr char kPreviewCancel[] = "取消";
// %ld stands for the number of rows written out.
inline constexpr char kPreviewTitle[] = "预览所有的数据 - 总纬数(%ld)";

// Download dialog
inline constexpr char kDownloadCaption[] = "下载";
inline constexpr char kDownloadStart[] = "下载";
inline constexpr char kDownloadCancel[] = "取消";
inline constexpr char kDownloadAbort[] = "中止";
inline constexpr char kDownloadConnected[] = "设备已连接";
inline constexpr char kDownloadNotConnected[] = "设备没有连接";
inline constexpr char kDownloadChipLabel[] = "选择设备类型：";
inline constexpr char kDownloadLengthLabel[] = "写入数据长度：";
// The length field's tooltip; %1 is the program's identity (8 hexadecimal digits).
inline constexpr char kDownloadIdentityTip[] = "程序识别码：%1";
inline constexpr char kDownloadChipButton[] = "芯片";
inline constexpr char kDownloadReadChip[] = "读取芯片到新文档";
inline constexpr char kDownloadVerifyChip[] = "校验芯片（不写入）";
inline constexpr char kDownloadReading[] = "正在读取芯片…";
inline constexpr char kDownloadReadDone[] = "读取完成";
// Before the reason why the bytes read are no program.
inline constexpr char kDownloadChipDamaged[] = "芯片中的程序已损坏：";
inline constexpr char kDownloadLoomLabel[] = "织机编号：";
// The status line's tooltip when the download log could not be written; %1 is the reason.
inline constexpr char kDownloadLogNotWritten[] = "下载记录没有写入：%1";

// Grid
// %d stands for the loop body's number, counted from 1.
inline constexpr char kGridTitle[] = "循环体(%d)";
inline constexpr char kGridPickCountLabel[] = "单次循环纬数：";
inline constexpr char kGridLoopCountLabel[] = "循环次数";
inline constexpr char kGridDobbyCaption[] = "纹版机数据";
inline constexpr char kGridColourCaption[] = "选色数据";
inline constexpr char kGridRaisingCaption[] = "起毛";
inline constexpr char kGridTakeUpCaption[] = "卷取";
inline constexpr char kGridLetOffCaption[] = "送经";

// View
inline constexpr char kNew[] = "新建";
inline constexpr char kNewTip[] = "新建一个空白文档（Ctrl+N）";
inline constexpr char kOpen[] = "打开";
inline constexpr char kOpenTip[] = "打开一个现有文档（Ctrl+O）";
inline constexpr char kSave[] = "保存";
inline constexpr char kSaveTip[] = "保存当前文档（Ctrl+S）";
inline constexpr char kSaveAs[] = "另存";
inline constexpr char kSaveAsTip[] = "将当前文档另存为一个新文档";
inline constexpr char kClose[] = "关闭";
inline constexpr char kCloseTip[] = "关闭当前文档（Ctrl+W）";
inline constexpr char kSetting[] = "设置";
inline constexpr char kSettingTip[] = "设置相关的参数";
inline constexpr char kHelp[] = "帮助";
inline constexpr char kHelpTip[] = "显示版本信息";
inline constexpr char kAppendLoopBody[] = "追加";
inline constexpr char kAppendLoopBodyTip[] = "在末尾追加一个循环体";
inline constexpr char kInsertLoopBody[] = "插入";
inline constexpr char kInsertLoopBodyTip[] = "在当前位置插入一个循环体";
inline constexpr char kMoveLoopBodyUp[] = "上移";
inline constexpr char kMoveLoopBodyUpTip[] = "把当前循环体向上移动";
inline constexpr char kMoveLoopBodyDown[] = "下移";
inline constexpr char kMoveLoopBodyDownTip[] = "把当前循环体向下移动";
inline constexpr char kCopyLoopBody[] = "复制";
inline constexpr char kCopyLoopBodyTip[] = "复制当前循环体并插入到当前";
inline constexpr char kDeleteLoopBody[] = "删除";
inline constexpr char kDeleteLoopBodyTip[] = "删除当前选中的循环体";
inline constexpr char kPreview[] = "预览";
inline constexpr char kPreviewTip[] = "预览所有数据";
inline constexpr char kDownload[] = "下载";
inline constexpr char kDownloadTip[] = "把当前文档的内容下载到设备中（Ctrl+D）";
inline constexpr char kAppendPick[] = "追加一纬";
inline constexpr char kAppendPickTip[] = "在末尾追加一纬";
inline constexpr char kInsertPick[] = "插入一纬";
inline constexpr char kInsertPickTip[] = "在当前位置插入一纬";
inline constexpr char kEraseSelection[] = "擦除所选";
inline constexpr char kEraseSelectionTip[] = "擦除被选中的数据";
inline constexpr char kDeleteSelectedPicks[] = "删除所选";
inline constexpr char kDeleteSelectedPicksTip[] = "删除被选中的相关纬";
inline constexpr char kCopySelection[] = "复制所选";
inline constexpr char kCopySelectionTip[] = "复制选中的数据";
inline constexpr char kPaste[] = "粘贴";
inline constexpr char kPasteTip[] = "把先前复制的内容粘贴到当前位置";
inline constexpr char kDrawMode[] = "绘图模式";
inline constexpr char kEraseMode[] = "擦除模式";
inline constexpr char kCopyMode[] = "拷贝模式";
inline constexpr char kLoopBodyListLabel[] = "循环体列表：";
inline constexpr char kDataListLabel[] = "数据列表：";
inline constexpr char kTotalPicksLabel[] = "总纬数：";
// The file dialogs return no read-only file and no file in a write-protected folder; %1 is the
// path.
inline constexpr char kReadOnlyChoiceText[] =
    "%1\n此文件或其所在的文件夹是只读的。\n请选择其他文件。";

// Compare
inline constexpr char kCompareFile[] = "与文件比较";
inline constexpr char kCompareFileTip[] =
    "把当前程序与一个文件比较，不同的纬用红色标出（Ctrl+Shift+F）";
inline constexpr char kCompareChip[] = "与芯片比较";
inline constexpr char kCompareChipTip[] =
    "读取芯片并与当前程序比较，不写入芯片，不同的纬用红色标出（Ctrl+Shift+E）";
inline constexpr char kCompareCaption[] = "比较";
inline constexpr char kCompareChipName[] = "芯片";
// %1 is the file's name or kCompareChipName.
inline constexpr char kCompareEqual[] = "当前程序与%1织出的纬完全相同。";
// %1 the other side, %2 to %4 the loop bodies added, removed and changed, %5 the picks that
// differ in the changed ones.
inline constexpr char kCompareDiffers[] =
    "当前程序与%1不同：循环体增加 %2 个，删除 %3 个，改变 %4 个，其中改变的纬 %5 个。\n"
    "当前程序中不同的纬已用红色标出，再次编辑后标记消失。";
// %1 the file or kCompareChipName, %2 the reason.
inline constexpr char kCompareReadFailed[] = "无法读取%1：%2";

// Job sheet
inline constexpr char kJobSheet[] = "打印工艺单";
inline constexpr char kJobSheetTip[] = "打印当前程序的织造工艺单，或保存为 PDF（Ctrl+P）";
inline constexpr char kSheetTitle[] = "织造工艺单";
inline constexpr char kSheetFile[] = "文件：";
inline constexpr char kSheetIdentity[] = "程序识别码：";
inline constexpr char kSheetDate[] = "日期：";
inline constexpr char kSheetTotal[] = "总纬数：";
// %1 is the length in bytes.
inline constexpr char kSheetImageLength[] = "数据长度：%1 字节";
inline constexpr char kSheetSmallestChip[] = "最小芯片：";
inline constexpr char kSheetNoChip[] = "没有能容纳的芯片";
inline constexpr char kSheetLoomSetup[] = "织机设置：";
// %1 shafts, %2 weft selectors, %3 the threading.
inline constexpr char kSheetLoomSetupLine[] = "综框 %1 页，选纬器 %2 个，穿综：%3";
inline constexpr char kSheetThreadingStraight[] = "顺穿";
inline constexpr char kSheetThreadingPoint[] = "山形穿";
inline constexpr char kSheetThreadingWif[] = "按 WIF 文件";
inline constexpr char kSheetColumnLoopBody[] = "循环体";
inline constexpr char kSheetColumnPicks[] = "单次循环纬数";
inline constexpr char kSheetColumnLoopCount[] = "循环次数";
inline constexpr char kSheetColumnWoven[] = "织造纬数";
// %1 is the number of woven picks drawn.
inline constexpr char kSheetProgramPicture[] = "程序（前 %1 纬）";
inline constexpr char kSheetClothPicture[] = "布面（前 %1 纬）";
inline constexpr char kSheetLoomNumber[] = "织机编号：";
inline constexpr char kSheetDownloadedBy[] = "下载人：";
// %1 the page, %2 the pages.
inline constexpr char kSheetPage[] = "第 %1 页，共 %2 页";

// Settings
inline constexpr char kSettingCaption[] = "设置";
inline constexpr char kSettingOk[] = "确定";
inline constexpr char kSettingCancel[] = "取消";
inline constexpr char kSettingLoopCountLabel[] = "循环次数预设值：";
inline constexpr char kSettingPickCountLabel[] = "单次循环纬数预设值：";

// About
inline constexpr char kAboutCaption[] = "帮助";
inline constexpr char kAboutLegendLine1[] = "1---24多臂拉刀 25,26空  27定位停车  28空纬不检纱";
inline constexpr char kAboutLegendLine2[] = "29，30电子起毛  31,32停卷停送  33---40电子选纬器";
// %1 is the version.
inline constexpr char kAboutVersionLine[] = "Tessara 版本 %1 (GPL-3.0-or-later)";
} // namespace texts
