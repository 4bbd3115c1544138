// Every user-visible text of the system, as wide literals shared by the core and the GUI.
#pragma once

#include <string_view>

namespace texts {

// Document
inline constexpr std::wstring_view kUntitledPrefix = L"未命名";
inline constexpr std::wstring_view kProductTitle = L"Tessara 多臂纹版编辑器";
inline constexpr std::wstring_view kReadErrorCaption = L"文件读取错误";
inline constexpr std::wstring_view kReadErrorText = L"文件格式不合法！";
inline constexpr std::wstring_view kSaveErrorCaption = L"保存文件错误";
inline constexpr std::wstring_view kSaveErrorText = L"无法保存到当前文件中！";
inline constexpr std::wstring_view kSaveQuestionCaption = L"保存提示";
inline constexpr std::wstring_view kSaveQuestionText = L"数据内容已经被修改了，您要保存吗？";
inline constexpr std::wstring_view kFileFilterDefault = L"默认格式文件(*.heb)";
inline constexpr std::wstring_view kFileFilterAll = L"所有文件(*.*)";
inline constexpr std::wstring_view kPasteErrorCaption = L"粘贴错误";
inline constexpr std::wstring_view kPasteMismatchText = L"拷贝和粘贴数据不匹配！";

// Preview
inline constexpr std::wstring_view kPreviewCaption = L"预览";
inline constexpr std::wstring_view kPreviewOk = L"确定";
inline constexpr std::wstring_view kPreviewCancel = L"取消";
// %ld stands for the number of rows written out.
inline constexpr std::wstring_view kPreviewTitle = L"预览所有的数据 - 总纬数(%ld)";

// Download dialog
inline constexpr std::wstring_view kDownloadCaption = L"下载";
inline constexpr std::wstring_view kDownloadStart = L"下载";
inline constexpr std::wstring_view kDownloadCancel = L"取消";
inline constexpr std::wstring_view kDownloadAbort = L"中止";
inline constexpr std::wstring_view kDownloadConnected = L"设备已连接";
inline constexpr std::wstring_view kDownloadNotConnected = L"设备没有连接";
inline constexpr std::wstring_view kDownloadChipLabel = L"选择设备类型：";
inline constexpr std::wstring_view kDownloadLengthLabel = L"写入数据长度：";

// Download
inline constexpr std::wstring_view kDownloadPrompt = L"请点击“下载”开始";
inline constexpr std::wstring_view kDownloadVerifyStart = L"开始校验";
inline constexpr std::wstring_view kDownloadWritten = L"下载已经完成";
inline constexpr std::wstring_view kDownloadVerified = L"下载完成，校验成功！";
// Followed by the percentage with two decimals and "%".
inline constexpr std::wstring_view kDownloadWriteProgress = L"当前下载进度：";
inline constexpr std::wstring_view kDownloadVerifyProgress = L"当前校验进度：";
inline constexpr std::wstring_view kDownloadWriteFailed = L"写入数据失败！";
inline constexpr std::wstring_view kDownloadWriteAborted = L"写入数据时被中止！";
inline constexpr std::wstring_view kDownloadVerifyReadFailed = L"校验读数据失败！";
inline constexpr std::wstring_view kDownloadVerifyAborted = L"校验读数据时被中止！";
inline constexpr std::wstring_view kDownloadVerifyMismatch = L"校验结果不符合！";

// Grid
// %d stands for the loop body's number, counted from 1.
inline constexpr std::wstring_view kGridTitle = L"循环体(%d)";
inline constexpr std::wstring_view kGridPickCountLabel = L"单次循环纬数：";
inline constexpr std::wstring_view kGridLoopCountLabel = L"循环次数";
inline constexpr std::wstring_view kGridDobbyCaption = L"纹版机数据";
inline constexpr std::wstring_view kGridColourCaption = L"选色数据";
inline constexpr std::wstring_view kGridRaisingCaption = L"起毛";
inline constexpr std::wstring_view kGridTakeUpCaption = L"卷取";
inline constexpr std::wstring_view kGridLetOffCaption = L"送经";

// View
inline constexpr std::wstring_view kNew = L"新建";
inline constexpr std::wstring_view kNewTip = L"新建一个空白文档（Ctrl+N）";
inline constexpr std::wstring_view kOpen = L"打开";
inline constexpr std::wstring_view kOpenTip = L"打开一个现有文档（Ctrl+O）";
inline constexpr std::wstring_view kSave = L"保存";
inline constexpr std::wstring_view kSaveTip = L"保存当前文档（Ctrl+S）";
inline constexpr std::wstring_view kSaveAs = L"另存";
inline constexpr std::wstring_view kSaveAsTip = L"将当前文档另存为一个新文档";
inline constexpr std::wstring_view kClose = L"关闭";
inline constexpr std::wstring_view kCloseTip = L"关闭当前文档（Ctrl+W）";
inline constexpr std::wstring_view kSetting = L"设置";
inline constexpr std::wstring_view kSettingTip = L"设置相关的参数";
inline constexpr std::wstring_view kHelp = L"帮助";
inline constexpr std::wstring_view kHelpTip = L"显示版本信息";
inline constexpr std::wstring_view kAppendLoopBody = L"追加";
inline constexpr std::wstring_view kAppendLoopBodyTip = L"在末尾追加一个循环体";
inline constexpr std::wstring_view kInsertLoopBody = L"插入";
inline constexpr std::wstring_view kInsertLoopBodyTip = L"在当前位置插入一个循环体";
inline constexpr std::wstring_view kMoveLoopBodyUp = L"上移";
inline constexpr std::wstring_view kMoveLoopBodyUpTip = L"把当前循环体向上移动";
inline constexpr std::wstring_view kMoveLoopBodyDown = L"下移";
inline constexpr std::wstring_view kMoveLoopBodyDownTip = L"把当前循环体向下移动";
inline constexpr std::wstring_view kCopyLoopBody = L"复制";
inline constexpr std::wstring_view kCopyLoopBodyTip = L"复制当前循环体并插入到当前";
inline constexpr std::wstring_view kDeleteLoopBody = L"删除";
inline constexpr std::wstring_view kDeleteLoopBodyTip = L"删除当前选中的循环体";
inline constexpr std::wstring_view kPreview = L"预览";
inline constexpr std::wstring_view kPreviewTip = L"预览所有数据";
inline constexpr std::wstring_view kDownload = L"下载";
inline constexpr std::wstring_view kDownloadTip = L"把当前文档的内容下载到设备中（Ctrl+D）";
inline constexpr std::wstring_view kAppendPick = L"追加一纬";
inline constexpr std::wstring_view kAppendPickTip = L"在末尾追加一纬";
inline constexpr std::wstring_view kInsertPick = L"插入一纬";
inline constexpr std::wstring_view kInsertPickTip = L"在当前位置插入一纬";
inline constexpr std::wstring_view kEraseSelection = L"擦除所选";
inline constexpr std::wstring_view kEraseSelectionTip = L"擦除被选中的数据";
inline constexpr std::wstring_view kDeleteSelectedPicks = L"删除所选";
inline constexpr std::wstring_view kDeleteSelectedPicksTip = L"删除被选中的相关纬";
inline constexpr std::wstring_view kCopySelection = L"复制所选";
inline constexpr std::wstring_view kCopySelectionTip = L"复制选中的数据";
inline constexpr std::wstring_view kPaste = L"粘贴";
inline constexpr std::wstring_view kPasteTip = L"把先前复制的内容粘贴到当前位置";
inline constexpr std::wstring_view kDrawMode = L"绘图模式";
inline constexpr std::wstring_view kEraseMode = L"擦除模式";
inline constexpr std::wstring_view kCopyMode = L"拷贝模式";
inline constexpr std::wstring_view kLoopBodyListLabel = L"循环体列表：";
inline constexpr std::wstring_view kDataListLabel = L"数据列表：";
inline constexpr std::wstring_view kTotalPicksLabel = L"总纬数：";
// The file dialogs return no read-only file and no file in a write-protected folder; %1 is the path.
inline constexpr std::wstring_view kReadOnlyChoiceText = L"%1\n此文件或其所在的文件夹是只读的。\n请选择其他文件。";

// Settings
inline constexpr std::wstring_view kSettingCaption = L"设置";
inline constexpr std::wstring_view kSettingOk = L"确定";
inline constexpr std::wstring_view kSettingCancel = L"取消";
inline constexpr std::wstring_view kSettingLoopCountLabel = L"循环次数预设值：";
inline constexpr std::wstring_view kSettingPickCountLabel = L"单次循环纬数预设值：";

// About
inline constexpr std::wstring_view kAboutCaption = L"帮助";
inline constexpr std::wstring_view kAboutLegendLine1 = L"1---24多臂拉刀 25,26空  27定位停车  28空纬不检纱";
inline constexpr std::wstring_view kAboutLegendLine2 = L"29，30电子起毛  31,32停卷停送  33---40电子选纬器";

} // namespace texts
