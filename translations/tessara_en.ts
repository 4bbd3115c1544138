<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>Tessara</name>
    <message>
        <source>Tessara 多臂纹版编辑器</source>
        <translation>Tessara Dobby Program Editor</translation>
    </message>
    <message>
        <source>文件读取错误</source>
        <translation>File Read Error</translation>
    </message>
    <message>
        <source>文件格式不合法！</source>
        <translation>The file format is not valid!</translation>
    </message>
    <message>
        <source>保存文件错误</source>
        <translation>File Save Error</translation>
    </message>
    <message>
        <source>无法保存到当前文件中！</source>
        <translation>Could not save to the current file!</translation>
    </message>
    <message>
        <source>无法保存到当前文件中！原来的文件可能已经损坏，它原来的内容保存在“%1”中。请用“另存”把程序保存到别的位置。</source>
        <translation>Could not save to the current file! The old file may be damaged; its previous contents are kept in “%1”. Use “Save As” to save the program elsewhere.</translation>
    </message>
    <message>
        <source>文件已经保存，但是无法保留它原来的所有者或用户组，现在它属于当前用户。</source>
        <translation>The file was saved, but its owner or group could not be kept: it now belongs to the current user.</translation>
    </message>
    <message>
        <source>保存提示</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>数据内容已经被修改了，您要保存吗？</source>
        <translation>The data has been changed. Do you want to save it?</translation>
    </message>
    <message>
        <source>所有文件(*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>压缩提示</source>
        <translation>Pack</translation>
    </message>
    <message>
        <source>该设计可压缩为 %d 个循环体（%d 纬），是否压缩？</source>
        <translation>The design can be packed into %d loop bodies (%d picks). Pack it?</translation>
    </message>
    <message>
        <source>另存提示</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>WIF 文件每纬只能有一种纬纱颜色：下列纬选择了多个选纬通道，设计图中只保留最低的一个，文件的私有部分仍保存全部通道。</source>
        <translation>A WIF file gives each pick one weft colour: the picks below select several weft selector channels. The draft keeps the lowest of them; the file&apos;s private section still keeps all channels.</translation>
    </message>
    <message>
        <source>粘贴错误</source>
        <translation>Paste Error</translation>
    </message>
    <message>
        <source>拷贝和粘贴数据不匹配！</source>
        <translation>The copied data does not fit where it is pasted!</translation>
    </message>
    <message>
        <source>预览</source>
        <translation>Preview</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>预览所有的数据 - 总纬数(%ld)</source>
        <translation>Preview of all data - total picks (%ld)</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>中止</source>
        <translation>Abort</translation>
    </message>
    <message>
        <source>设备已连接</source>
        <translation>Connected</translation>
    </message>
    <message>
        <source>设备没有连接</source>
        <translation>No device</translation>
    </message>
    <message>
        <source>选择设备类型：</source>
        <translation>Chip type:</translation>
    </message>
    <message>
        <source>写入数据长度：</source>
        <translation>Data length:</translation>
    </message>
    <message>
        <source>循环体(%d)</source>
        <translation>Loop body (%d)</translation>
    </message>
    <message>
        <source>单次循环纬数：</source>
        <translation>Picks per loop:</translation>
    </message>
    <message>
        <source>循环次数</source>
        <translation>Repeats</translation>
    </message>
    <message>
        <source>纹版机数据</source>
        <translation>Dobby knives</translation>
    </message>
    <message>
        <source>选色数据</source>
        <translation>Weft selector</translation>
    </message>
    <message>
        <source>起毛</source>
        <translation>Raising</translation>
    </message>
    <message>
        <source>卷取</source>
        <translation>Take-up</translation>
    </message>
    <message>
        <source>送经</source>
        <translation>Let-off</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>新建一个空白文档（Ctrl+N）</source>
        <translation>Create a new, empty document (Ctrl+N)</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>打开一个现有文档（Ctrl+O）</source>
        <translation>Open an existing document (Ctrl+O)</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>保存当前文档（Ctrl+S）</source>
        <translation>Save the current document (Ctrl+S)</translation>
    </message>
    <message>
        <source>另存</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>将当前文档另存为一个新文档</source>
        <translation>Save the current document as a new document</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>关闭当前文档（Ctrl+W）</source>
        <translation>Close the current document (Ctrl+W)</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>设置相关的参数</source>
        <translation>Set the preset values</translation>
    </message>
    <message>
        <source>帮助</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>显示版本信息</source>
        <translation>Show the version information</translation>
    </message>
    <message>
        <source>追加</source>
        <translation>Append</translation>
    </message>
    <message>
        <source>在末尾追加一个循环体</source>
        <translation>Append a loop body at the end</translation>
    </message>
    <message>
        <source>插入</source>
        <translation>Insert</translation>
    </message>
    <message>
        <source>在当前位置插入一个循环体</source>
        <translation>Insert a loop body at the current position</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>把当前循环体向上移动</source>
        <translation>Move the current loop body up</translation>
    </message>
    <message>
        <source>下移</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>把当前循环体向下移动</source>
        <translation>Move the current loop body down</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制当前循环体并插入到当前</source>
        <translation>Copy the current loop body and insert the copy here</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>删除当前选中的循环体</source>
        <translation>Delete the selected loop body</translation>
    </message>
    <message>
        <source>预览所有数据</source>
        <translation>Preview all data</translation>
    </message>
    <message>
        <source>把当前文档的内容下载到设备中（Ctrl+D）</source>
        <translation>Download the current document into the device (Ctrl+D)</translation>
    </message>
    <message>
        <source>追加一纬</source>
        <translation>Add pick</translation>
    </message>
    <message>
        <source>在末尾追加一纬</source>
        <translation>Append a pick at the end</translation>
    </message>
    <message>
        <source>插入一纬</source>
        <translation>Insert pick</translation>
    </message>
    <message>
        <source>在当前位置插入一纬</source>
        <translation>Insert a pick at the current position</translation>
    </message>
    <message>
        <source>擦除所选</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>擦除被选中的数据</source>
        <translation>Erase the selected data</translation>
    </message>
    <message>
        <source>删除所选</source>
        <translation>Delete picks</translation>
    </message>
    <message>
        <source>删除被选中的相关纬</source>
        <translation>Delete the picks of the selection</translation>
    </message>
    <message>
        <source>复制所选</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>复制选中的数据</source>
        <translation>Copy the selected data</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>把先前复制的内容粘贴到当前位置</source>
        <translation>Paste what was copied at the current position</translation>
    </message>
    <message>
        <source>绘图模式</source>
        <translation>Draw</translation>
    </message>
    <message>
        <source>擦除模式</source>
        <translation>Erase</translation>
    </message>
    <message>
        <source>拷贝模式</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>循环体列表：</source>
        <translation>Loop bodies:</translation>
    </message>
    <message>
        <source>数据列表：</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>总纬数：</source>
        <translation>Total:</translation>
    </message>
    <message>
        <source>%1
此文件或其所在的文件夹是只读的。
请选择其他文件。</source>
        <translation>%1
This file or its folder is read-only.
Please choose another file.</translation>
    </message>
    <message>
        <source>循环次数预设值：</source>
        <translation>Default repeats:</translation>
    </message>
    <message>
        <source>单次循环纬数预设值：</source>
        <translation>Default picks per loop:</translation>
    </message>
    <message>
        <source>1---24多臂拉刀 25,26空  27定位停车  28空纬不检纱</source>
        <translation>1-24 knives 25,26 spare 27 stop 28 empty pick</translation>
    </message>
    <message>
        <source>29，30电子起毛  31,32停卷停送  33---40电子选纬器</source>
        <translation>29,30 raise 31,32 stop take-up/let-off 33-40 weft</translation>
    </message>
    <message>
        <source>Tessara 版本 %1 (GPL-3.0-or-later)</source>
        <translation>Tessara version %1 (GPL-3.0-or-later)</translation>
    </message>
    <message>
        <source>无法导出该程序！</source>
        <translation>The program could not be exported!</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>压缩循环体</source>
        <translation>Pack loop bodies</translation>
    </message>
    <message>
        <source>填充组织…</source>
        <translation>Fill with weave…</translation>
    </message>
    <message>
        <source>左右镜像</source>
        <translation>Mirror left–right</translation>
    </message>
    <message>
        <source>上下镜像</source>
        <translation>Mirror top–bottom</translation>
    </message>
    <message>
        <source>反转（提↔不提）</source>
        <translation>Invert (lift ↔ no lift)</translation>
    </message>
    <message>
        <source>循环左移一格</source>
        <translation>Shift one cell left</translation>
    </message>
    <message>
        <source>循环右移一格</source>
        <translation>Shift one cell right</translation>
    </message>
    <message>
        <source>循环上移一格</source>
        <translation>Shift one cell up</translation>
    </message>
    <message>
        <source>循环下移一格</source>
        <translation>Shift one cell down</translation>
    </message>
    <message>
        <source>顺时针旋转90°</source>
        <translation>Rotate 90° clockwise</translation>
    </message>
    <message>
        <source>向下重复</source>
        <translation>Repeat downward</translation>
    </message>
    <message>
        <source>插入多纬…</source>
        <translation>Insert picks…</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>原始大小（100%）</source>
        <translation>Actual size (100%)</translation>
    </message>
    <message>
        <source>最近打开的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>变换所选</source>
        <translation>Transform selection</translation>
    </message>
    <message>
        <source>缩放</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>插入多纬</source>
        <translation>Insert picks</translation>
    </message>
    <message>
        <source>插入纬数：</source>
        <translation>Picks to insert:</translation>
    </message>
    <message>
        <source>快捷键一览</source>
        <translation>Keyboard shortcuts</translation>
    </message>
    <message>
        <source>按键</source>
        <translation>Key</translation>
    </message>
    <message>
        <source>命令</source>
        <translation>Command</translation>
    </message>
    <message>
        <source>方向键、PgUp、PgDn</source>
        <translation>Arrows, PgUp, PgDn</translation>
    </message>
    <message>
        <source>移动当前格（按住 Shift 扩大选区）</source>
        <translation>Move the current cell (with Shift: extend the selection)</translation>
    </message>
    <message>
        <source>Ctrl+Home、Ctrl+End</source>
        <translation>Ctrl+Home, Ctrl+End</translation>
    </message>
    <message>
        <source>到第一格、最后一格</source>
        <translation>To the first or last cell</translation>
    </message>
    <message>
        <source>空格</source>
        <translation>Space</translation>
    </message>
    <message>
        <source>切换当前通道格的提与不提</source>
        <translation>Switch the current channel cell on or off</translation>
    </message>
    <message>
        <source>Enter、F2</source>
        <translation>Enter, F2</translation>
    </message>
    <message>
        <source>修改当前数值格</source>
        <translation>Edit the current value cell</translation>
    </message>
    <message>
        <source>选中当前循环体的所有通道</source>
        <translation>Select every channel of the loop body</translation>
    </message>
    <message>
        <source>菜单键、Shift+F10</source>
        <translation>Menu key, Shift+F10</translation>
    </message>
    <message>
        <source>打开右键菜单</source>
        <translation>Open the context menu</translation>
    </message>
    <message>
        <source>Ctrl+滚轮</source>
        <translation>Ctrl+wheel</translation>
    </message>
    <message>
        <source>缩放数据列表</source>
        <translation>Zoom the data list</translation>
    </message>
    <message>
        <source>F1（在帮助窗口中）</source>
        <translation>F1 (in the help window)</translation>
    </message>
    <message>
        <source>打开本页</source>
        <translation>Open this page</translation>
    </message>
    <message>
        <source>填充组织</source>
        <translation>Fill with weave</translation>
    </message>
    <message>
        <source>组织：</source>
        <translation>Weave:</translation>
    </message>
    <message>
        <source>参数：</source>
        <translation>Parameters:</translation>
    </message>
    <message>
        <source>平纹</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>斜纹</source>
        <translation>Twill</translation>
    </message>
    <message>
        <source>缎纹</source>
        <translation>Satin</translation>
    </message>
    <message>
        <source>方平</source>
        <translation>Basket</translation>
    </message>
    <message>
        <source>经重平</source>
        <translation>Warp rib</translation>
    </message>
    <message>
        <source>纬重平</source>
        <translation>Weft rib</translation>
    </message>
    <message>
        <source>复制的内容</source>
        <translation>Copied cells</translation>
    </message>
    <message>
        <source>左斜</source>
        <translation>Rising to the left</translation>
    </message>
    <message>
        <source>经面</source>
        <translation>Warp-faced</translation>
    </message>
    <message>
        <source>一个循环：</source>
        <translation>One repeat:</translation>
    </message>
    <message>
        <source>提/不提纬数，如 2/2、3/1、2/1/1/2</source>
        <translation>Up/down runs, e.g. 2/2, 3/1, 2/1/1/2</translation>
    </message>
    <message>
        <source>枚数/飞数，如 8/3、5/2</source>
        <translation>Shafts/step, e.g. 8/3, 5/2</translation>
    </message>
    <message>
        <source>纬数或刀数，如 2</source>
        <translation>Size, e.g. 2</translation>
    </message>
    <message>
        <source>参数格式不对</source>
        <translation>The parameters are not valid</translation>
    </message>
    <message>
        <source>程序视图</source>
        <translation>Program view</translation>
    </message>
    <message>
        <source>布面视图</source>
        <translation>Cloth view</translation>
    </message>
    <message>
        <source>放大布面</source>
        <translation>Zoom In on the Cloth</translation>
    </message>
    <message>
        <source>缩小布面</source>
        <translation>Zoom Out of the Cloth</translation>
    </message>
    <message>
        <source>织机设置...</source>
        <translation>Loom Setup...</translation>
    </message>
    <message>
        <source>织机设置</source>
        <translation>Loom Setup</translation>
    </message>
    <message>
        <source>使用综框数：</source>
        <translation>Shafts in use:</translation>
    </message>
    <message>
        <source>使用选纬通道数：</source>
        <translation>Weft selector channels in use:</translation>
    </message>
    <message>
        <source>穿综方式：</source>
        <translation>Threading:</translation>
    </message>
    <message>
        <source>顺穿</source>
        <translation>Straight draw</translation>
    </message>
    <message>
        <source>山形穿</source>
        <translation>Point draw</translation>
    </message>
    <message>
        <source>WIF 文件的穿综</source>
        <translation>Threading of the WIF file</translation>
    </message>
    <message>
        <source>读取 WIF...</source>
        <translation>Read WIF...</translation>
    </message>
    <message>
        <source>WIF 文件(*.wif)</source>
        <translation>WIF files (*.wif)</translation>
    </message>
    <message>
        <source>穿综读取错误</source>
        <translation>Threading Read Error</translation>
    </message>
    <message>
        <source>经纱颜色：</source>
        <translation>Warp colour:</translation>
    </message>
    <message>
        <source>纬纱颜色（默认）：</source>
        <translation>Weft colour (default):</translation>
    </message>
    <message>
        <source>各选纬通道纬纱颜色：</source>
        <translation>Weft colour of each selector channel:</translation>
    </message>
    <message>
        <source>经浮长上限（纬，0 不检查）：</source>
        <translation>Longest warp float (picks, 0: not checked):</translation>
    </message>
    <message>
        <source>纬浮长上限（经，0 不检查）：</source>
        <translation>Longest weft float (ends, 0: not checked):</translation>
    </message>
    <message>
        <source>检查程序</source>
        <translation>Check program</translation>
    </message>
    <message>
        <source>按织机设置检查程序，列出所有问题</source>
        <translation>Check the program against the loom setup and list every finding</translation>
    </message>
    <message>
        <source>程序检查</source>
        <translation>Program Check</translation>
    </message>
    <message>
        <source>按当前的织机设置检查，程序没有发现问题。</source>
        <translation>Checked against the current loom setup, the program has no findings.</translation>
    </message>
    <message>
        <source>循环体 %1 第 %2 纬（织第 %3 纬）</source>
        <translation>Loop body %1, pick %2 (woven pick %3)</translation>
    </message>
    <message>
        <source>循环体 %1 第 %2 纬</source>
        <translation>Loop body %1, pick %2</translation>
    </message>
    <message>
        <source>循环体 %1</source>
        <translation>Loop body %1</translation>
    </message>
    <message>
        <source>整个程序</source>
        <translation>The whole program</translation>
    </message>
    <message>
        <source>下载前检查</source>
        <translation>Check Before Download</translation>
    </message>
    <message>
        <source>按织机设置检查，程序有 %1 处问题，上机可能停车或织坏布：

%2

仍然要下载吗？</source>
        <translation>Findings of the check against the loom setup: %1. On the loom the program may stop or spoil the cloth:

%2

Download anyway?</translation>
    </message>
    <message>
        <source>……（用“检查程序”查看全部）</source>
        <translation>... (“Check program” lists them all)</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>程序识别码：%1</source>
        <translation>Program identity: %1</translation>
    </message>
    <message>
        <source>芯片</source>
        <translation>Chip</translation>
    </message>
    <message>
        <source>读取芯片到新文档</source>
        <translation>Read the chip into a new document</translation>
    </message>
    <message>
        <source>校验芯片（不写入）</source>
        <translation>Verify the chip (no writing)</translation>
    </message>
    <message>
        <source>正在读取芯片…</source>
        <translation>Reading the chip…</translation>
    </message>
    <message>
        <source>织机编号：</source>
        <translation>Loom:</translation>
    </message>
    <message>
        <source>下载记录没有写入：%1</source>
        <translation>The download log was not written: %1</translation>
    </message>
    <message>
        <source>与文件比较</source>
        <translation>Compare with file</translation>
    </message>
    <message>
        <source>把当前程序与一个文件比较，不同的纬用红色标出（Ctrl+Shift+F）</source>
        <translation>Compare the current program with a file; differing picks are marked in red (Ctrl+Shift+F)</translation>
    </message>
    <message>
        <source>与芯片比较</source>
        <translation>Compare with chip</translation>
    </message>
    <message>
        <source>读取芯片并与当前程序比较，不写入芯片，不同的纬用红色标出（Ctrl+Shift+E）</source>
        <translation>Read the chip and compare it with the current program without writing; differing picks are marked in red (Ctrl+Shift+E)</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>当前程序与%1织出的纬完全相同。</source>
        <translation>The current program and %1 weave exactly the same picks.</translation>
    </message>
    <message>
        <source>当前程序与%1不同：循环体增加 %2 个，删除 %3 个，改变 %4 个，其中改变的纬 %5 个。
当前程序中不同的纬已用红色标出，再次编辑后标记消失。</source>
        <translation>The current program differs from %1: %2 loop bodies added, %3 removed, %4 changed, with %5 picks changed.
The differing picks of the current program are marked in red until the next edit.</translation>
    </message>
    <message>
        <source>无法读取%1：%2</source>
        <translation>Cannot read %1: %2</translation>
    </message>
    <message>
        <source>打印工艺单</source>
        <translation>Print job sheet</translation>
    </message>
    <message>
        <source>打印当前程序的织造工艺单，或保存为 PDF（Ctrl+P）</source>
        <translation>Print the job sheet of the current program, or save it as PDF (Ctrl+P)</translation>
    </message>
    <message>
        <source>织造工艺单</source>
        <translation>Job sheet</translation>
    </message>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>程序识别码：</source>
        <translation>Identity:</translation>
    </message>
    <message>
        <source>日期：</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>数据长度：%1 字节</source>
        <translation>Image length: %1 bytes</translation>
    </message>
    <message>
        <source>最小芯片：</source>
        <translation>Smallest chip:</translation>
    </message>
    <message>
        <source>没有能容纳的芯片</source>
        <translation>no chip holds it</translation>
    </message>
    <message>
        <source>织机设置：</source>
        <translation>Loom setup:</translation>
    </message>
    <message>
        <source>综框 %1 页，选纬器 %2 个，穿综：%3</source>
        <translation>%1 shafts, %2 weft selectors, threading: %3</translation>
    </message>
    <message>
        <source>按 WIF 文件</source>
        <translation>from the WIF file</translation>
    </message>
    <message>
        <source>循环体</source>
        <translation>Loop body</translation>
    </message>
    <message>
        <source>单次循环纬数</source>
        <translation>Picks</translation>
    </message>
    <message>
        <source>织造纬数</source>
        <translation>Woven picks</translation>
    </message>
    <message>
        <source>程序（前 %1 纬）</source>
        <translation>Program (first %1 picks)</translation>
    </message>
    <message>
        <source>布面（前 %1 纬）</source>
        <translation>Cloth (first %1 picks)</translation>
    </message>
    <message>
        <source>下载人：</source>
        <translation>Downloaded by:</translation>
    </message>
    <message>
        <source>第 %1 页，共 %2 页</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>tessara：%1；下载时不使用适配器</source>
        <translation>tessara: %1; downloading without a bridge</translation>
    </message>
    <message>
        <source>转到纬…</source>
        <translation>Go to pick…</translation>
    </message>
    <message>
        <source>转到纬</source>
        <translation>Go to pick</translation>
    </message>
    <message>
        <source>织第几纬（1～%1）：</source>
        <translation>Woven pick (1 to %1):</translation>
    </message>
    <message>
        <source>第 %1 纬：循环体 %2 第 %3 纬（第 %4 次循环）</source>
        <translation>Woven pick %1: loop body %2, pick %3 (repeat %4)</translation>
    </message>
    <message>
        <source>恢复程序</source>
        <translation>Recover program</translation>
    </message>
    <message>
        <source>上次编辑器没有正常退出，“%1”在 %2 还有未保存的修改。要恢复这些修改吗？</source>
        <translation>The editor did not end normally last time: “%1” had unsaved changes at %2. Restore these changes?</translation>
    </message>
    <message>
        <source>上次未保存的修改无法恢复：恢复副本已损坏，已将它删除。</source>
        <translation>The unsaved changes of last time cannot be restored: the recovery copy is damaged and was deleted.</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>程序检查：%1</source>
        <translation>Program check: %1</translation>
    </message>
</context>
</TS>
