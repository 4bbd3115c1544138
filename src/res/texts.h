// Every user-visible text of the editor, as UTF-8; the core's own texts are in doc/coretexts.h.
// The Chinese texts are the source texts of Qt's translation system: each is marked for lupdate
// in the context "Tessara" and shown through Tr(), which gives it in the interface's language
// (translations/tessara_*.ts). A new text follows the same pattern.
#pragma once

#include "doc/reason.h"

#include <QCoreApplication>
#include <QString>

// A namespace apart from the core's `texts`: an inline text of the same name in both would be
// one entity to the linker, and one of the two programs would show the other's text.
namespace ui {

// The text in the interface's language; `source` is one of the texts below.
inline QString Tr(const char* source) {
    return QCoreApplication::translate("Tessara", source);
}

// A reason of the core in the interface's language, which the editor gave the core at start.
inline QString TrReason(const CReason& reason) {
    return QString::fromStdString(reason.Text(CoreLanguage()));
}

// Document
inline constexpr char kProductTitle[] = QT_TRANSLATE_NOOP("Tessara", "Tessara 多臂纹版编辑器");
inline constexpr char kReadErrorCaption[] = QT_TRANSLATE_NOOP("Tessara", "文件读取错误");
inline constexpr char kReadErrorText[] = QT_TRANSLATE_NOOP("Tessara", "文件格式不合法！");
inline constexpr char kSaveErrorCaption[] = QT_TRANSLATE_NOOP("Tessara", "保存文件错误");
inline constexpr char kSaveErrorText[] = QT_TRANSLATE_NOOP("Tessara", "无法保存到当前文件中！");
// 另存 to a format that cannot hold the program (the core's reason follows): nothing was written.
inline constexpr char kExportErrorText[] = QT_TRANSLATE_NOOP("Tessara", "无法导出该程序！");
// A failed write in place: the old file may be gone as well; %1 is the copy of its old contents.
inline constexpr char kSaveErrorDamagedText[] = QT_TRANSLATE_NOOP(
    "Tessara",
    "无法保存到当前文件中！原来的文件可能已经损坏，它原来的内容保存在“%1”中。请用“另存”把程序保存到"
    "别的位置。");
// A save that could not keep the owner or group of the file it replaced.
inline constexpr char kSaveOwnerChangedText[] = QT_TRANSLATE_NOOP(
    "Tessara", "文件已经保存，但是无法保留它原来的所有者或用户组，现在它属于当前用户。");
inline constexpr char kSaveQuestionCaption[] = QT_TRANSLATE_NOOP("Tessara", "保存提示");
inline constexpr char kSaveQuestionText[] =
    QT_TRANSLATE_NOOP("Tessara", "数据内容已经被修改了，您要保存吗？");
// At the start, about a recovery copy that an editor which did not end normally left: %1 is the
// program's name in the title, %2 the time of the copy.
inline constexpr char kRecoveryCaption[] = QT_TRANSLATE_NOOP("Tessara", "恢复程序");
inline constexpr char kRecoveryQuestionText[] = QT_TRANSLATE_NOOP(
    "Tessara", "上次编辑器没有正常退出，“%1”在 %2 还有未保存的修改。要恢复这些修改吗？");
// A copy that cannot be read (the core's reason follows): it was deleted.
inline constexpr char kRecoveryDamagedText[] =
    QT_TRANSLATE_NOOP("Tessara", "上次未保存的修改无法恢复：恢复副本已损坏，已将它删除。");
// After the program image's filter; the formats' filters are the core's texts.
inline constexpr char kFileFilterAll[] = QT_TRANSLATE_NOOP("Tessara", "所有文件(*.*)");
// Opening a WIF or JSON whose picks repeat: %d is the number of loop bodies, then of picks.
inline constexpr char kPackQuestionCaption[] = QT_TRANSLATE_NOOP("Tessara", "压缩提示");
inline constexpr char kPackQuestionText[] =
    QT_TRANSLATE_NOOP("Tessara", "该设计可压缩为 %d 个循环体（%d 纬），是否压缩？");
// After 另存 as WIF, above the core's list of the picks and the channels they lose.
inline constexpr char kExportLossesCaption[] = QT_TRANSLATE_NOOP("Tessara", "另存提示");
inline constexpr char kExportLossesText[] = QT_TRANSLATE_NOOP(
    "Tessara",
    "WIF 文件每纬只能有一种纬纱颜色：下列纬选择了多个选纬通道，设计图中只保留最低的一个，"
    "文件的私有部分仍保存全部通道。");
inline constexpr char kPasteErrorCaption[] = QT_TRANSLATE_NOOP("Tessara", "粘贴错误");
inline constexpr char kPasteMismatchText[] = QT_TRANSLATE_NOOP("Tessara", "拷贝和粘贴数据不匹配！");

// Preview
inline constexpr char kPreviewCaption[] = QT_TRANSLATE_NOOP("Tessara", "预览");
inline constexpr char kPreviewOk[] = QT_TRANSLATE_NOOP("Tessara", "确定");
inline constexpr char kPreviewCancel[] = QT_TRANSLATE_NOOP("Tessara", "取消");
// %ld stands for the number of rows written out.
inline constexpr char kPreviewTitle[] =
    QT_TRANSLATE_NOOP("Tessara", "预览所有的数据 - 总纬数(%ld)");

// Download dialog
// On standard error when TESSARA_BRIDGE is refused; %1 is the reason.
inline constexpr char kBridgeRefusedNote[] =
    QT_TRANSLATE_NOOP("Tessara", "tessara：%1；下载时不使用适配器");
inline constexpr char kDownloadCaption[] = QT_TRANSLATE_NOOP("Tessara", "下载");
inline constexpr char kDownloadStart[] = QT_TRANSLATE_NOOP("Tessara", "下载");
inline constexpr char kDownloadCancel[] = QT_TRANSLATE_NOOP("Tessara", "取消");
inline constexpr char kDownloadAbort[] = QT_TRANSLATE_NOOP("Tessara", "中止");
inline constexpr char kDownloadConnected[] = QT_TRANSLATE_NOOP("Tessara", "设备已连接");
inline constexpr char kDownloadNotConnected[] = QT_TRANSLATE_NOOP("Tessara", "设备没有连接");
inline constexpr char kDownloadChipLabel[] = QT_TRANSLATE_NOOP("Tessara", "选择设备类型：");
inline constexpr char kDownloadLengthLabel[] = QT_TRANSLATE_NOOP("Tessara", "写入数据长度：");
// The length field's tooltip; %1 is the program's identity (8 hexadecimal digits).
inline constexpr char kDownloadIdentityTip[] = QT_TRANSLATE_NOOP("Tessara", "程序识别码：%1");
inline constexpr char kDownloadChipButton[] = QT_TRANSLATE_NOOP("Tessara", "芯片");
inline constexpr char kDownloadReadChip[] = QT_TRANSLATE_NOOP("Tessara", "读取芯片到新文档");
inline constexpr char kDownloadVerifyChip[] = QT_TRANSLATE_NOOP("Tessara", "校验芯片（不写入）");
inline constexpr char kDownloadReading[] = QT_TRANSLATE_NOOP("Tessara", "正在读取芯片…");
inline constexpr char kDownloadLoomLabel[] = QT_TRANSLATE_NOOP("Tessara", "织机编号：");
// The status line's tooltip when the download log could not be written; %1 is the reason.
inline constexpr char kDownloadLogNotWritten[] =
    QT_TRANSLATE_NOOP("Tessara", "下载记录没有写入：%1");

// Grid
// %d stands for the loop body's number, counted from 1.
inline constexpr char kGridTitle[] = QT_TRANSLATE_NOOP("Tessara", "循环体(%d)");
inline constexpr char kGridPickCountLabel[] = QT_TRANSLATE_NOOP("Tessara", "单次循环纬数：");
inline constexpr char kGridLoopCountLabel[] = QT_TRANSLATE_NOOP("Tessara", "循环次数");
inline constexpr char kGridDobbyCaption[] = QT_TRANSLATE_NOOP("Tessara", "纹版机数据");
inline constexpr char kGridColourCaption[] = QT_TRANSLATE_NOOP("Tessara", "选色数据");
inline constexpr char kGridRaisingCaption[] = QT_TRANSLATE_NOOP("Tessara", "起毛");
inline constexpr char kGridTakeUpCaption[] = QT_TRANSLATE_NOOP("Tessara", "卷取");
inline constexpr char kGridLetOffCaption[] = QT_TRANSLATE_NOOP("Tessara", "送经");

// View
inline constexpr char kNew[] = QT_TRANSLATE_NOOP("Tessara", "新建");
inline constexpr char kNewTip[] = QT_TRANSLATE_NOOP("Tessara", "新建一个空白文档（Ctrl+N）");
inline constexpr char kOpen[] = QT_TRANSLATE_NOOP("Tessara", "打开");
inline constexpr char kOpenTip[] = QT_TRANSLATE_NOOP("Tessara", "打开一个现有文档（Ctrl+O）");
inline constexpr char kSave[] = QT_TRANSLATE_NOOP("Tessara", "保存");
inline constexpr char kSaveTip[] = QT_TRANSLATE_NOOP("Tessara", "保存当前文档（Ctrl+S）");
inline constexpr char kSaveAs[] = QT_TRANSLATE_NOOP("Tessara", "另存");
inline constexpr char kSaveAsTip[] = QT_TRANSLATE_NOOP("Tessara", "将当前文档另存为一个新文档");
inline constexpr char kClose[] = QT_TRANSLATE_NOOP("Tessara", "关闭");
inline constexpr char kCloseTip[] = QT_TRANSLATE_NOOP("Tessara", "关闭当前文档（Ctrl+W）");
inline constexpr char kSetting[] = QT_TRANSLATE_NOOP("Tessara", "设置");
inline constexpr char kSettingTip[] = QT_TRANSLATE_NOOP("Tessara", "设置相关的参数");
inline constexpr char kHelp[] = QT_TRANSLATE_NOOP("Tessara", "帮助");
inline constexpr char kHelpTip[] = QT_TRANSLATE_NOOP("Tessara", "显示版本信息");
inline constexpr char kAppendLoopBody[] = QT_TRANSLATE_NOOP("Tessara", "追加");
inline constexpr char kAppendLoopBodyTip[] = QT_TRANSLATE_NOOP("Tessara", "在末尾追加一个循环体");
inline constexpr char kInsertLoopBody[] = QT_TRANSLATE_NOOP("Tessara", "插入");
inline constexpr char kInsertLoopBodyTip[] =
    QT_TRANSLATE_NOOP("Tessara", "在当前位置插入一个循环体");
inline constexpr char kMoveLoopBodyUp[] = QT_TRANSLATE_NOOP("Tessara", "上移");
inline constexpr char kMoveLoopBodyUpTip[] = QT_TRANSLATE_NOOP("Tessara", "把当前循环体向上移动");
inline constexpr char kMoveLoopBodyDown[] = QT_TRANSLATE_NOOP("Tessara", "下移");
inline constexpr char kMoveLoopBodyDownTip[] = QT_TRANSLATE_NOOP("Tessara", "把当前循环体向下移动");
inline constexpr char kCopyLoopBody[] = QT_TRANSLATE_NOOP("Tessara", "复制");
inline constexpr char kCopyLoopBodyTip[] =
    QT_TRANSLATE_NOOP("Tessara", "复制当前循环体并插入到当前");
inline constexpr char kDeleteLoopBody[] = QT_TRANSLATE_NOOP("Tessara", "删除");
inline constexpr char kDeleteLoopBodyTip[] = QT_TRANSLATE_NOOP("Tessara", "删除当前选中的循环体");
inline constexpr char kPreview[] = QT_TRANSLATE_NOOP("Tessara", "预览");
inline constexpr char kPreviewTip[] = QT_TRANSLATE_NOOP("Tessara", "预览所有数据");
inline constexpr char kDownload[] = QT_TRANSLATE_NOOP("Tessara", "下载");
inline constexpr char kDownloadTip[] =
    QT_TRANSLATE_NOOP("Tessara", "把当前文档的内容下载到设备中（Ctrl+D）");
inline constexpr char kAppendPick[] = QT_TRANSLATE_NOOP("Tessara", "追加一纬");
inline constexpr char kAppendPickTip[] = QT_TRANSLATE_NOOP("Tessara", "在末尾追加一纬");
inline constexpr char kInsertPick[] = QT_TRANSLATE_NOOP("Tessara", "插入一纬");
inline constexpr char kInsertPickTip[] = QT_TRANSLATE_NOOP("Tessara", "在当前位置插入一纬");
inline constexpr char kEraseSelection[] = QT_TRANSLATE_NOOP("Tessara", "擦除所选");
inline constexpr char kEraseSelectionTip[] = QT_TRANSLATE_NOOP("Tessara", "擦除被选中的数据");
inline constexpr char kDeleteSelectedPicks[] = QT_TRANSLATE_NOOP("Tessara", "删除所选");
inline constexpr char kDeleteSelectedPicksTip[] =
    QT_TRANSLATE_NOOP("Tessara", "删除被选中的相关纬");
inline constexpr char kCopySelection[] = QT_TRANSLATE_NOOP("Tessara", "复制所选");
inline constexpr char kCopySelectionTip[] = QT_TRANSLATE_NOOP("Tessara", "复制选中的数据");
inline constexpr char kPaste[] = QT_TRANSLATE_NOOP("Tessara", "粘贴");
inline constexpr char kPasteTip[] = QT_TRANSLATE_NOOP("Tessara", "把先前复制的内容粘贴到当前位置");
inline constexpr char kDrawMode[] = QT_TRANSLATE_NOOP("Tessara", "绘图模式");
inline constexpr char kEraseMode[] = QT_TRANSLATE_NOOP("Tessara", "擦除模式");
inline constexpr char kCopyMode[] = QT_TRANSLATE_NOOP("Tessara", "拷贝模式");
inline constexpr char kLoopBodyListLabel[] = QT_TRANSLATE_NOOP("Tessara", "循环体列表：");
inline constexpr char kDataListLabel[] = QT_TRANSLATE_NOOP("Tessara", "数据列表：");
inline constexpr char kTotalPicksLabel[] = QT_TRANSLATE_NOOP("Tessara", "总纬数：");
// A folder's type in the file dialogs' list.
inline constexpr char kFileDialogFolder[] = QT_TRANSLATE_NOOP("Tessara", "文件夹");
// The file dialogs return no read-only file and no file in a write-protected folder; %1 is the
// path.
inline constexpr char kReadOnlyChoiceText[] =
    QT_TRANSLATE_NOOP("Tessara", "%1\n此文件或其所在的文件夹是只读的。\n请选择其他文件。");

// Compare
inline constexpr char kCompareFile[] = QT_TRANSLATE_NOOP("Tessara", "与文件比较");
inline constexpr char kCompareFileTip[] =
    QT_TRANSLATE_NOOP("Tessara", "把当前程序与一个文件比较，不同的纬用红色标出（Ctrl+Shift+F）");
inline constexpr char kCompareChip[] = QT_TRANSLATE_NOOP("Tessara", "与芯片比较");
inline constexpr char kCompareChipTip[] = QT_TRANSLATE_NOOP(
    "Tessara", "读取芯片并与当前程序比较，不写入芯片，不同的纬用红色标出（Ctrl+Shift+E）");
inline constexpr char kCompareCaption[] = QT_TRANSLATE_NOOP("Tessara", "比较");
inline constexpr char kCompareChipName[] = QT_TRANSLATE_NOOP("Tessara", "芯片");
// %1 is the file's name or kCompareChipName.
inline constexpr char kCompareEqual[] =
    QT_TRANSLATE_NOOP("Tessara", "当前程序与%1织出的纬完全相同。");
// %1 the other side, %2 to %4 the loop bodies added, removed and changed, %5 the picks that
// differ in the changed ones.
inline constexpr char kCompareDiffers[] = QT_TRANSLATE_NOOP(
    "Tessara", "当前程序与%1不同：循环体增加 %2 个，删除 %3 个，改变 %4 个，其中改变的纬 %5 个。\n"
               "当前程序中不同的纬已用红色标出，再次编辑后标记消失。");
// %1 the file's name, %2 the reason.
inline constexpr char kCompareReadFailed[] = QT_TRANSLATE_NOOP("Tessara", "无法读取%1：%2");

// Job sheet
inline constexpr char kJobSheet[] = QT_TRANSLATE_NOOP("Tessara", "打印工艺单");
inline constexpr char kJobSheetTip[] =
    QT_TRANSLATE_NOOP("Tessara", "打印当前程序的织造工艺单，或保存为 PDF（Ctrl+P）");
inline constexpr char kSheetTitle[] = QT_TRANSLATE_NOOP("Tessara", "织造工艺单");
inline constexpr char kSheetFile[] = QT_TRANSLATE_NOOP("Tessara", "文件：");
inline constexpr char kSheetIdentity[] = QT_TRANSLATE_NOOP("Tessara", "程序识别码：");
inline constexpr char kSheetDate[] = QT_TRANSLATE_NOOP("Tessara", "日期：");
inline constexpr char kSheetTotal[] = QT_TRANSLATE_NOOP("Tessara", "总纬数：");
// %1 is the length in bytes.
inline constexpr char kSheetImageLength[] = QT_TRANSLATE_NOOP("Tessara", "数据长度：%1 字节");
inline constexpr char kSheetSmallestChip[] = QT_TRANSLATE_NOOP("Tessara", "最小芯片：");
inline constexpr char kSheetNoChip[] = QT_TRANSLATE_NOOP("Tessara", "没有能容纳的芯片");
inline constexpr char kSheetLoomSetup[] = QT_TRANSLATE_NOOP("Tessara", "织机设置：");
// %1 shafts, %2 weft selectors, %3 the threading.
inline constexpr char kSheetLoomSetupLine[] =
    QT_TRANSLATE_NOOP("Tessara", "综框 %1 页，选纬器 %2 个，穿综：%3");
inline constexpr char kSheetThreadingStraight[] = QT_TRANSLATE_NOOP("Tessara", "顺穿");
inline constexpr char kSheetThreadingPoint[] = QT_TRANSLATE_NOOP("Tessara", "山形穿");
inline constexpr char kSheetThreadingWif[] = QT_TRANSLATE_NOOP("Tessara", "按 WIF 文件");
inline constexpr char kSheetColumnLoopBody[] = QT_TRANSLATE_NOOP("Tessara", "循环体");
inline constexpr char kSheetColumnPicks[] = QT_TRANSLATE_NOOP("Tessara", "单次循环纬数");
inline constexpr char kSheetColumnLoopCount[] = QT_TRANSLATE_NOOP("Tessara", "循环次数");
inline constexpr char kSheetColumnWoven[] = QT_TRANSLATE_NOOP("Tessara", "织造纬数");
// %1 is the number of woven picks drawn.
inline constexpr char kSheetProgramPicture[] = QT_TRANSLATE_NOOP("Tessara", "程序（前 %1 纬）");
inline constexpr char kSheetClothPicture[] = QT_TRANSLATE_NOOP("Tessara", "布面（前 %1 纬）");
inline constexpr char kSheetLoomNumber[] = QT_TRANSLATE_NOOP("Tessara", "织机编号：");
inline constexpr char kSheetDownloadedBy[] = QT_TRANSLATE_NOOP("Tessara", "下载人：");
// %1 the page, %2 the pages.
inline constexpr char kSheetPage[] = QT_TRANSLATE_NOOP("Tessara", "第 %1 页，共 %2 页");

// Commands of the context menus
inline constexpr char kUndo[] = QT_TRANSLATE_NOOP("Tessara", "撤销");
inline constexpr char kRedo[] = QT_TRANSLATE_NOOP("Tessara", "重做");
inline constexpr char kPack[] = QT_TRANSLATE_NOOP("Tessara", "压缩循环体");
inline constexpr char kFillWeave[] = QT_TRANSLATE_NOOP("Tessara", "填充组织…");
inline constexpr char kMirrorLeftRight[] = QT_TRANSLATE_NOOP("Tessara", "左右镜像");
inline constexpr char kMirrorTopBottom[] = QT_TRANSLATE_NOOP("Tessara", "上下镜像");
inline constexpr char kInvertSelection[] = QT_TRANSLATE_NOOP("Tessara", "反转（提↔不提）");
inline constexpr char kShiftLeft[] = QT_TRANSLATE_NOOP("Tessara", "循环左移一格");
inline constexpr char kShiftRight[] = QT_TRANSLATE_NOOP("Tessara", "循环右移一格");
inline constexpr char kShiftUp[] = QT_TRANSLATE_NOOP("Tessara", "循环上移一格");
inline constexpr char kShiftDown[] = QT_TRANSLATE_NOOP("Tessara", "循环下移一格");
inline constexpr char kRotate90[] = QT_TRANSLATE_NOOP("Tessara", "顺时针旋转90°");
inline constexpr char kRepeatDown[] = QT_TRANSLATE_NOOP("Tessara", "向下重复");
inline constexpr char kInsertPicks[] = QT_TRANSLATE_NOOP("Tessara", "插入多纬…");
inline constexpr char kZoomIn[] = QT_TRANSLATE_NOOP("Tessara", "放大");
inline constexpr char kZoomOut[] = QT_TRANSLATE_NOOP("Tessara", "缩小");
inline constexpr char kZoomReset[] = QT_TRANSLATE_NOOP("Tessara", "原始大小（100%）");
inline constexpr char kRecentFiles[] = QT_TRANSLATE_NOOP("Tessara", "最近打开的文件");
inline constexpr char kTransformMenu[] = QT_TRANSLATE_NOOP("Tessara", "变换所选");
inline constexpr char kZoomMenu[] = QT_TRANSLATE_NOOP("Tessara", "缩放");
inline constexpr char kNoRecentFiles[] = QT_TRANSLATE_NOOP("Tessara", "（无）");
inline constexpr char kInsertPicksCaption[] = QT_TRANSLATE_NOOP("Tessara", "插入多纬");
inline constexpr char kInsertPicksLabel[] = QT_TRANSLATE_NOOP("Tessara", "插入纬数：");
// Go to the pick that the loom's counter shows: %1 the picks the program weaves; the place with
// %1 the woven pick, %2 its loop body, %3 the pick in it, %4 the pass of the loop count, from 1.
inline constexpr char kGoToPick[] = QT_TRANSLATE_NOOP("Tessara", "转到纬…");
inline constexpr char kGoToPickCaption[] = QT_TRANSLATE_NOOP("Tessara", "转到纬");
inline constexpr char kGoToPickLabel[] = QT_TRANSLATE_NOOP("Tessara", "织第几纬（1～%1）：");
inline constexpr char kGoToPickPlace[] =
    QT_TRANSLATE_NOOP("Tessara", "第 %1 纬：循环体 %2 第 %3 纬（第 %4 次循环）");

// The shortcuts page of the help dialog
inline constexpr char kShortcuts[] = QT_TRANSLATE_NOOP("Tessara", "快捷键一览");
inline constexpr char kShortcutsKeyColumn[] = QT_TRANSLATE_NOOP("Tessara", "按键");
inline constexpr char kShortcutsCommandColumn[] = QT_TRANSLATE_NOOP("Tessara", "命令");
// The grid's select all, a command whose shortcut is the grid's Ctrl+A.
inline constexpr char kSelectAll[] = QT_TRANSLATE_NOOP("Tessara", "选中当前循环体的所有通道");
// The grid's own keys, which belong to no command: key, then what it does.
inline constexpr const char* kGridKeys[][2] = {
    {QT_TRANSLATE_NOOP("Tessara", "方向键、PgUp、PgDn"),
     QT_TRANSLATE_NOOP("Tessara", "移动当前格（按住 Shift 扩大选区）")},
    {QT_TRANSLATE_NOOP("Tessara", "Ctrl+Home、Ctrl+End"),
     QT_TRANSLATE_NOOP("Tessara", "到第一格、最后一格")},
    {QT_TRANSLATE_NOOP("Tessara", "空格"),
     QT_TRANSLATE_NOOP("Tessara", "切换当前通道格的提与不提")},
    {QT_TRANSLATE_NOOP("Tessara", "Enter、F2"), QT_TRANSLATE_NOOP("Tessara", "修改当前数值格")},
    {QT_TRANSLATE_NOOP("Tessara", "菜单键、Shift+F10"),
     QT_TRANSLATE_NOOP("Tessara", "打开右键菜单")},
    {QT_TRANSLATE_NOOP("Tessara", "Ctrl+滚轮"), QT_TRANSLATE_NOOP("Tessara", "缩放数据列表")},
    {QT_TRANSLATE_NOOP("Tessara", "F1（在帮助窗口中）"), QT_TRANSLATE_NOOP("Tessara", "打开本页")},
};

// Fill with a weave
inline constexpr char kWeaveCaption[] = QT_TRANSLATE_NOOP("Tessara", "填充组织");
inline constexpr char kWeaveKindLabel[] = QT_TRANSLATE_NOOP("Tessara", "组织：");
inline constexpr char kWeaveParamsLabel[] = QT_TRANSLATE_NOOP("Tessara", "参数：");
inline constexpr char kWeavePlain[] = QT_TRANSLATE_NOOP("Tessara", "平纹");
inline constexpr char kWeaveTwill[] = QT_TRANSLATE_NOOP("Tessara", "斜纹");
inline constexpr char kWeaveSatin[] = QT_TRANSLATE_NOOP("Tessara", "缎纹");
inline constexpr char kWeaveBasket[] = QT_TRANSLATE_NOOP("Tessara", "方平");
inline constexpr char kWeaveWarpRib[] = QT_TRANSLATE_NOOP("Tessara", "经重平");
inline constexpr char kWeaveWeftRib[] = QT_TRANSLATE_NOOP("Tessara", "纬重平");
inline constexpr char kWeaveCopy[] = QT_TRANSLATE_NOOP("Tessara", "复制的内容");
inline constexpr char kWeaveLeft[] = QT_TRANSLATE_NOOP("Tessara", "左斜");
inline constexpr char kWeaveWarpFaced[] = QT_TRANSLATE_NOOP("Tessara", "经面");
inline constexpr char kWeavePreviewLabel[] = QT_TRANSLATE_NOOP("Tessara", "一个循环：");
// The parameters each kind takes, as a hint beside the field.
inline constexpr char kWeaveTwillHint[] =
    QT_TRANSLATE_NOOP("Tessara", "提/不提纬数，如 2/2、3/1、2/1/1/2");
inline constexpr char kWeaveSatinHint[] = QT_TRANSLATE_NOOP("Tessara", "枚数/飞数，如 8/3、5/2");
inline constexpr char kWeaveSizeHint[] = QT_TRANSLATE_NOOP("Tessara", "纬数或刀数，如 2");
inline constexpr char kWeaveNumbersInvalid[] = QT_TRANSLATE_NOOP("Tessara", "参数格式不对");
inline constexpr char kWeaveOk[] = QT_TRANSLATE_NOOP("Tessara", "确定");
inline constexpr char kWeaveCancel[] = QT_TRANSLATE_NOOP("Tessara", "取消");

// Settings
inline constexpr char kSettingCaption[] = QT_TRANSLATE_NOOP("Tessara", "设置");
inline constexpr char kSettingOk[] = QT_TRANSLATE_NOOP("Tessara", "确定");
inline constexpr char kSettingCancel[] = QT_TRANSLATE_NOOP("Tessara", "取消");
inline constexpr char kSettingLoopCountLabel[] = QT_TRANSLATE_NOOP("Tessara", "循环次数预设值：");
inline constexpr char kSettingPickCountLabel[] =
    QT_TRANSLATE_NOOP("Tessara", "单次循环纬数预设值：");

// About
inline constexpr char kAboutCaption[] = QT_TRANSLATE_NOOP("Tessara", "帮助");
inline constexpr char kAboutLegendLine1[] =
    QT_TRANSLATE_NOOP("Tessara", "1---24多臂拉刀 25,26空  27定位停车  28空纬不检纱");
inline constexpr char kAboutLegendLine2[] =
    QT_TRANSLATE_NOOP("Tessara", "29，30电子起毛  31,32停卷停送  33---40电子选纬器");
// %1 is the version.
inline constexpr char kAboutVersionLine[] =
    QT_TRANSLATE_NOOP("Tessara", "Tessara 版本 %1 (GPL-3.0-or-later)");

// Cloth view of the preview and loom setup
inline constexpr char kPreviewProgramView[] = QT_TRANSLATE_NOOP("Tessara", "程序视图");
inline constexpr char kPreviewClothView[] = QT_TRANSLATE_NOOP("Tessara", "布面视图");
inline constexpr char kPreviewZoomIn[] = QT_TRANSLATE_NOOP("Tessara", "放大布面");
inline constexpr char kPreviewZoomOut[] = QT_TRANSLATE_NOOP("Tessara", "缩小布面");
inline constexpr char kLoomSetupCommand[] = QT_TRANSLATE_NOOP("Tessara", "织机设置...");
inline constexpr char kLoomSetupCaption[] = QT_TRANSLATE_NOOP("Tessara", "织机设置");
inline constexpr char kLoomSetupOk[] = QT_TRANSLATE_NOOP("Tessara", "确定");
inline constexpr char kLoomSetupCancel[] = QT_TRANSLATE_NOOP("Tessara", "取消");
inline constexpr char kLoomShaftsLabel[] = QT_TRANSLATE_NOOP("Tessara", "使用综框数：");
inline constexpr char kLoomSelectorsLabel[] = QT_TRANSLATE_NOOP("Tessara", "使用选纬通道数：");
inline constexpr char kLoomThreadingLabel[] = QT_TRANSLATE_NOOP("Tessara", "穿综方式：");
inline constexpr char kLoomThreadingStraight[] = QT_TRANSLATE_NOOP("Tessara", "顺穿");
inline constexpr char kLoomThreadingPoint[] = QT_TRANSLATE_NOOP("Tessara", "山形穿");
inline constexpr char kLoomThreadingWif[] = QT_TRANSLATE_NOOP("Tessara", "WIF 文件的穿综");
inline constexpr char kLoomReadWif[] = QT_TRANSLATE_NOOP("Tessara", "读取 WIF...");
inline constexpr char kLoomWifFilter[] = QT_TRANSLATE_NOOP("Tessara", "WIF 文件(*.wif)");
inline constexpr char kLoomWifErrorCaption[] = QT_TRANSLATE_NOOP("Tessara", "穿综读取错误");
inline constexpr char kLoomWarpColourLabel[] = QT_TRANSLATE_NOOP("Tessara", "经纱颜色：");
inline constexpr char kLoomWeftColourLabel[] = QT_TRANSLATE_NOOP("Tessara", "纬纱颜色（默认）：");
inline constexpr char kLoomSelectorColourLabel[] =
    QT_TRANSLATE_NOOP("Tessara", "各选纬通道纬纱颜色：");
inline constexpr char kLoomMaxWarpFloatLabel[] =
    QT_TRANSLATE_NOOP("Tessara", "经浮长上限（纬，0 不检查）：");
inline constexpr char kLoomMaxWeftFloatLabel[] =
    QT_TRANSLATE_NOOP("Tessara", "纬浮长上限（经，0 不检查）：");

// Program check: a finding's place, then the check's own text of what was found
inline constexpr char kCheckCommand[] = QT_TRANSLATE_NOOP("Tessara", "检查程序");
inline constexpr char kCheckCommandTip[] =
    QT_TRANSLATE_NOOP("Tessara", "按织机设置检查程序，列出所有问题");
inline constexpr char kCheckCaption[] = QT_TRANSLATE_NOOP("Tessara", "程序检查");
inline constexpr char kCheckClose[] = QT_TRANSLATE_NOOP("Tessara", "关闭");
inline constexpr char kCheckNothingFound[] =
    QT_TRANSLATE_NOOP("Tessara", "按当前的织机设置检查，程序没有发现问题。");
// %1 the loop body, %2 the pick in it, %3 the first woven pick, all from 1.
inline constexpr char kCheckPlacePick[] =
    QT_TRANSLATE_NOOP("Tessara", "循环体 %1 第 %2 纬（织第 %3 纬）");
// A pick of a loop body that is never woven.
inline constexpr char kCheckPlaceUnwovenPick[] = QT_TRANSLATE_NOOP("Tessara", "循环体 %1 第 %2 纬");
inline constexpr char kCheckPlaceLoopBody[] = QT_TRANSLATE_NOOP("Tessara", "循环体 %1");
inline constexpr char kCheckPlaceProgram[] = QT_TRANSLATE_NOOP("Tessara", "整个程序");
// %1 the finding's place, %2 what was found.
inline constexpr char kCheckFindingLine[] = QT_TRANSLATE_NOOP("Tessara", "%1：%2");
// The check list's summary: %1 the number of findings.
inline constexpr char kCheckFindingCount[] = QT_TRANSLATE_NOOP("Tessara", "程序检查：%1");
// Before a download; %1 is the number of findings, %2 the first of them, one a line.
inline constexpr char kCheckDownloadCaption[] = QT_TRANSLATE_NOOP("Tessara", "下载前检查");
inline constexpr char kCheckDownloadQuestion[] = QT_TRANSLATE_NOOP(
    "Tessara", "按织机设置检查，程序有 %1 处问题，上机可能停车或织坏布：\n\n%2\n\n仍然要下载吗？");
inline constexpr char kCheckMoreFindings[] =
    QT_TRANSLATE_NOOP("Tessara", "……（用“检查程序”查看全部）");
} // namespace ui
