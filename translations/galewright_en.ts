<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>galewright::CheckController</name>
    <message>
        <source>错误：内容长度超过限制！<byte value="xd"/>
行：%1，列：%2<byte value="xd"/>
内容长度：%3；长度限制：%4<byte value="xd"/>
按【确认】继续检查；按【取消】退出检查。</source>
        <translation>Error: the text is longer than allowed!<byte value="xd"/>
Row: %1, column: %2<byte value="xd"/>
Length: %3; limit: %4<byte value="xd"/>
Press OK to go on checking; press Cancel to stop checking.</translation>
    </message>
    <message>
        <source>错误：%1%2<byte value="xd"/>
行：%3，列：%4<byte value="xd"/>
内容：%5<byte value="xd"/>
参考内容：%6<byte value="xd"/>
帮助请参照 Western_North_Pacific_Best_Track_Data_Format.html 。<byte value="xd"/>
按【确认】继续检查；按【取消】退出检查。</source>
        <translation>Error: %1%2<byte value="xd"/>
Row: %3, column: %4<byte value="xd"/>
Text: %5<byte value="xd"/>
Expected: %6<byte value="xd"/>
For help see Western_North_Pacific_Best_Track_Data_Format.html.<byte value="xd"/>
Press OK to go on checking; press Cancel to stop checking.</translation>
    </message>
    <message>
        <source>检查完成。<byte value="xd"/>
没有发现致命错误。</source>
        <translation>Check complete.<byte value="xd"/>
No fatal errors found.</translation>
    </message>
    <message>
        <source>检查完成。<byte value="xd"/>
共发现了%1个错误。</source>
        <translation>Check complete.<byte value="xd"/>
%1 error(s) found.</translation>
    </message>
    <message>
        <source>检查错误</source>
        <translation>Check errors</translation>
    </message>
</context>
<context>
    <name>galewright::ColumnSettingsCommands</name>
    <message>
        <source>保存列宽</source>
        <translation>Save column widths</translation>
    </message>
    <message>
        <source>列宽保存成功。</source>
        <translation>Column widths saved.</translation>
    </message>
</context>
<context>
    <name>galewright::CoordinateEntry</name>
    <message>
        <source>已输入。</source>
        <translation>Entered.</translation>
    </message>
    <message>
        <source>双击地图或状态条输入%1。</source>
        <translation>Double-click the map or the status bar to enter %1.</translation>
    </message>
    <message>
        <source>取消选择。</source>
        <translation>Selection cancelled.</translation>
    </message>
    <message>
        <source>坐标选择器</source>
        <translation>Coordinate picker</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>galewright::CoordinatePicker</name>
    <message>
        <source>坐标选择器</source>
        <translation>Coordinate picker</translation>
    </message>
    <message>
        <source>地图：</source>
        <translation>Map:</translation>
    </message>
    <message>
        <source>＋</source>
        <translation>+</translation>
    </message>
    <message>
        <source>－</source>
        <translation>-</translation>
    </message>
    <message>
        <source>清除</source>
        <translation>Clear</translation>
    </message>
</context>
<context>
    <name>galewright::DeckFileCommands</name>
    <message>
        <source>ATCF decks文件（*.dat;*.txt;*.fst;*.com） (*.dat *.txt *.fst *.com)</source>
        <translation>ATCF deck files (*.dat *.txt *.fst *.com)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>(正在载入 ..) </source>
        <translation>(Loading ..) </translation>
    </message>
    <message>
        <source>“%1”已存在，是否替换？</source>
        <translation>&quot;%1&quot; already exists. Replace it?</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>文件已修改，是否保存？</source>
        <translation>The file has been changed. Save it?</translation>
    </message>
    <message>
        <source>打开文件</source>
        <translation>Open file</translation>
    </message>
    <message>
        <source>文件已被其他程序修改，是否覆盖？</source>
        <translation>The file was changed by another program. Overwrite it?</translation>
    </message>
</context>
<context>
    <name>galewright::DeckLoadMessages</name>
    <message>
        <source>无法读取“%1”：%2。<byte value="xd"/>
表格保持原样。</source>
        <translation>Cannot read &quot;%1&quot;: %2.<byte value="xd"/>
The table stays as it was.</translation>
    </message>
    <message>
        <source>“%1”没有完整载入：</source>
        <translation>&quot;%1&quot; was not loaded whole:</translation>
    </message>
    <message>
        <source>保存将丢失载入时未显示的内容，是否继续？</source>
        <translation>Saving will lose what was not shown when the file was loaded. Continue?</translation>
    </message>
    <message>
        <source>%1没有显示，保存时也不会写入。</source>
        <translation>%1 is not shown and will not be saved.</translation>
    </message>
</context>
<context>
    <name>galewright::DeckRecovery</name>
    <message>
        <source>“%1”已在另一个 Galewright 窗口中打开。</source>
        <translation>&quot;%1&quot; is already open in another Galewright window.</translation>
    </message>
    <message>
        <source>发现上次未保存的修改，是否恢复？</source>
        <translation>Unsaved changes from last time were found. Recover them?</translation>
    </message>
    <message>
        <source>上次未保存的修改无法恢复：恢复文件已损坏。</source>
        <translation>The unsaved changes from last time cannot be recovered: the recovery files are damaged.</translation>
    </message>
    <message>
        <source>“%1”上次未保存的修改无法恢复：恢复文件已损坏。</source>
        <translation>The unsaved changes to &quot;%1&quot; from last time cannot be recovered: the recovery files are damaged.</translation>
    </message>
    <message>
        <source>它的文件保留在“%1”中（名称以“%2”开头）。<byte value="xd"/>
是否删除这些文件？</source>
        <translation>They are kept in &quot;%1&quot; (their names begin with &quot;%2&quot;).<byte value="xd"/>
Delete these files?</translation>
    </message>
</context>
<context>
    <name>galewright::DiskChangeBar</name>
    <message>
        <source>重新载入</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>忽略</source>
        <translation>Ignore</translation>
    </message>
    <message>
        <source>文件已在磁盘上被修改。</source>
        <translation>The file was changed on disk.</translation>
    </message>
    <message>
        <source>文件已从磁盘上删除或移走，保存时将重新写入。</source>
        <translation>The file was deleted or moved on disk; saving will write it anew.</translation>
    </message>
</context>
<context>
    <name>galewright::EditCommands</name>
    <message>
        <source>粘贴时有%1个单元格没有改变：它们的内容含有GBK没有的字符（第一个是第%2行第%3列的“%4”），这些单元格保留了原来的内容，其余单元格已经粘贴。</source>
        <translation>%1 cell(s) were not changed by the paste: their text holds characters that GBK does not have (the first is &quot;%4&quot; at row %2, column %3). Those cells kept their text; the other cells were pasted.</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>粘贴的内容超出了表格：有%1行、%2个字段没有粘贴，其余内容已经粘贴。要把各行粘贴为新行，请用“粘贴为新行（Ctrl+Shift+V）”。</source>
        <translation>The pasted text does not fit in the table: %1 lines and %2 fields were left out, the rest was pasted. To paste the lines as new rows, use &quot;Paste as new rows (Ctrl+Shift+V)&quot;.</translation>
    </message>
    <message>
        <source>粘贴的内容超出了表格：有%1个字段在第45列之后，没有粘贴，其余内容已经粘贴。</source>
        <translation>The pasted text does not fit in the table: %1 fields lie after column 45 and were left out, the rest was pasted.</translation>
    </message>
</context>
<context>
    <name>galewright::ErrorListController</name>
    <message>
        <source>%1 中的这些值不是可用的数，按默认值检查：
%2</source>
        <translation>These values in %1 are not usable numbers; the defaults are checked instead:
%2</translation>
    </message>
    <message>
        <source>航迹检查</source>
        <translation>Track checks</translation>
    </message>
</context>
<context>
    <name>galewright::ErrorListDock</name>
    <message>
        <source>表格在列出之后修改过，列表可能已过期；再次运行以更新。</source>
        <translation>The table has changed since it was listed, so the list may be out of date; run it again to update it.</translation>
    </message>
    <message>
        <source>航迹检查（%1）</source>
        <translation>Track checks (%1)</translation>
    </message>
    <message>
        <source>错误列表（%1）</source>
        <translation>Error list (%1)</translation>
    </message>
    <message>
        <source>列表是按“%1”规则检查的，与现在选择的规则不同，已过期；再次运行以更新。</source>
        <translation>The list was checked with the “%1” rules, not the ones chosen now, so it is out of date; run it again to update it.</translation>
    </message>
    <message>
        <source>%1，已过期</source>
        <translation>%1, out of date</translation>
    </message>
</context>
<context>
    <name>galewright::ErrorListModel</name>
    <message>
        <source>长度</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>规则</source>
        <translation>Rule</translation>
    </message>
    <message>
        <source>内容长度超过限制：长度 %1，限制 %2</source>
        <translation>Text longer than allowed: length %1, limit %2</translation>
    </message>
    <message>
        <source>行</source>
        <translation>Row</translation>
    </message>
    <message>
        <source>列</source>
        <translation>Column</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>种类</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>信息</source>
        <translation>Message</translation>
    </message>
    <message>
        <source>单元格内容</source>
        <translation>Cell text</translation>
    </message>
</context>
<context>
    <name>galewright::FindBar</name>
    <message>
        <source>查找：</source>
        <translation>Find:</translation>
    </message>
    <message>
        <source>上一个</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一个</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>转到行：</source>
        <translation>Go to row:</translation>
    </message>
    <message>
        <source>所有列</source>
        <translation>All columns</translation>
    </message>
    <message>
        <source>第 %1 列</source>
        <translation>Column %1</translation>
    </message>
    <message>
        <source>第 %1 列 %2</source>
        <translation>Column %1 %2</translation>
    </message>
    <message>
        <source>查找内容含有 GBK 无法表示的字符。</source>
        <translation>The search text holds characters that GBK cannot represent.</translation>
    </message>
    <message>
        <source>请输入要查找的内容。</source>
        <translation>Type the text to find.</translation>
    </message>
    <message>
        <source>找不到“%1”。</source>
        <translation>&quot;%1&quot; not found.</translation>
    </message>
    <message>
        <source>已到表格末尾，从开头继续查找。</source>
        <translation>Reached the end of the table; continued from the top.</translation>
    </message>
    <message>
        <source>已到表格开头，从末尾继续查找。</source>
        <translation>Reached the top of the table; continued from the end.</translation>
    </message>
    <message>
        <source>表格中没有数据行。</source>
        <translation>The table has no data rows.</translation>
    </message>
    <message>
        <source>行号应在 1 到 %1 之间。</source>
        <translation>The row number must be between 1 and %1.</translation>
    </message>
    <message>
        <source>包含</source>
        <translation>contains</translation>
    </message>
    <message>
        <source>整格匹配</source>
        <translation>whole cell</translation>
    </message>
</context>
<context>
    <name>galewright::GbkText</name>
    <message>
        <source>第%1行第%2列：</source>
        <translation>Row %1, column %2: </translation>
    </message>
    <message>
        <source>第%1列：</source>
        <translation>Column %1: </translation>
    </message>
    <message>
        <source>单元格里有不是GBK文字的字节，无法在原内容上修改，请整个重新输入。保留了原来的内容。</source>
        <translation>the cell holds bytes that are not GBK text, so it cannot be edited in place: retype it whole. The cell keeps its text.</translation>
    </message>
    <message>
        <source>内容含有逗号“,”，逗号是字段的分隔符，载入时会把记录拆开，保留了原来的内容。</source>
        <translation>the text holds a comma &quot;,&quot;, which separates the fields of a record and would split it when the deck is read. The cell keeps its text.</translation>
    </message>
    <message>
        <source>“%1”不是GBK字符，单元格无法保存它，保留了原来的内容。</source>
        <translation>&quot;%1&quot; is not a GBK character, so the cell cannot hold it. The cell keeps its text.</translation>
    </message>
</context>
<context>
    <name>galewright::GridPresenter</name>
    <message>
        <source>单元格：%1,%2</source>
        <translation>Cell: %1,%2</translation>
    </message>
    <message>
        <source>区域：%1-%2,%3-%4</source>
        <translation>Range: %1-%2,%3-%4</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
</context>
<context>
    <name>galewright::MainMenu</name>
    <message>
        <source>&amp;F.文件</source>
        <translation>&amp;F.File</translation>
    </message>
    <message>
        <source>&amp;O.打开文件（Ctrl+O）</source>
        <translation>&amp;O.Open file (Ctrl+O)</translation>
    </message>
    <message>
        <source>&amp;R.最近打开的文件</source>
        <translation>&amp;R.Recent files</translation>
    </message>
    <message>
        <source>&amp;S.保存文件（Ctrl+S）</source>
        <translation>&amp;S.Save file (Ctrl+S)</translation>
    </message>
    <message>
        <source>&amp;N.新建窗口（Ctrl+N）</source>
        <translation>&amp;N.New window (Ctrl+N)</translation>
    </message>
    <message>
        <source>&amp;C.关闭当前文件</source>
        <translation>&amp;C.Close file</translation>
    </message>
    <message>
        <source>&amp;R.编辑</source>
        <translation>&amp;R.Edit</translation>
    </message>
    <message>
        <source>&amp;Z.撤销（Ctrl+Z）</source>
        <translation>&amp;Z.Undo (Ctrl+Z)</translation>
    </message>
    <message>
        <source>&amp;Y.重做（Ctrl+Y）</source>
        <translation>&amp;Y.Redo (Ctrl+Y)</translation>
    </message>
    <message>
        <source>&amp;I.插入行</source>
        <translation>&amp;I.Insert row</translation>
    </message>
    <message>
        <source>&amp;U.当前位置向上</source>
        <translation>&amp;U.Above the cursor</translation>
    </message>
    <message>
        <source>&amp;D.当前位置向下（Ins）</source>
        <translation>&amp;D.Below the cursor (Ins)</translation>
    </message>
    <message>
        <source>&amp;E.表格底部</source>
        <translation>&amp;E.At the end of the table</translation>
    </message>
    <message>
        <source>&amp;D.删除</source>
        <translation>&amp;D.Delete</translation>
    </message>
    <message>
        <source>&amp;S.选中行</source>
        <translation>&amp;S.Selected rows</translation>
    </message>
    <message>
        <source>&amp;A.清除选中区域的数据（Del）</source>
        <translation>&amp;A.Clear the selected cells (Del)</translation>
    </message>
    <message>
        <source>&amp;C.复制（Ctrl+C）</source>
        <translation>&amp;C.Copy (Ctrl+C)</translation>
    </message>
    <message>
        <source>&amp;V.粘贴（Ctrl+V）</source>
        <translation>&amp;V.Paste (Ctrl+V)</translation>
    </message>
    <message>
        <source>&amp;A.全选（Ctrl+A）</source>
        <translation>&amp;A.Select all (Ctrl+A)</translation>
    </message>
    <message>
        <source>&amp;V.视图</source>
        <translation>&amp;V.View</translation>
    </message>
    <message>
        <source>&amp;F.冻结前六列</source>
        <translation>&amp;F.Freeze the first six columns</translation>
    </message>
    <message>
        <source>&amp;S.查找（Ctrl+F）</source>
        <translation>&amp;S.Find (Ctrl+F)</translation>
    </message>
    <message>
        <source>&amp;N.查找下一个（F3）</source>
        <translation>&amp;N.Find next (F3)</translation>
    </message>
    <message>
        <source>&amp;P.查找上一个（Shift+F3）</source>
        <translation>&amp;P.Find previous (Shift+F3)</translation>
    </message>
    <message>
        <source>&amp;G.转到行（Ctrl+G）</source>
        <translation>&amp;G.Go to row (Ctrl+G)</translation>
    </message>
    <message>
        <source>&amp;L.语言 / Language</source>
        <translation>&amp;L.Language</translation>
    </message>
    <message>
        <source>&amp;C.中文</source>
        <translation>&amp;C.中文</translation>
    </message>
    <message>
        <source>&amp;E.English</source>
        <translation>&amp;E.English</translation>
    </message>
    <message>
        <source>&amp;T.工具</source>
        <translation>&amp;T.Tools</translation>
    </message>
    <message>
        <source>&amp;P.坐标选择器（F1）</source>
        <translation>&amp;P.Coordinate picker (F1)</translation>
    </message>
    <message>
        <source>&amp;C.检查错误</source>
        <translation>&amp;C.Check errors</translation>
    </message>
    <message>
        <source>&amp;L.错误列表</source>
        <translation>&amp;L.Error list</translation>
    </message>
    <message>
        <source>&amp;T.航迹检查</source>
        <translation>&amp;T.Track checks</translation>
    </message>
    <message>
        <source>&amp;S.保存列宽</source>
        <translation>&amp;S.Save column widths</translation>
    </message>
    <message>
        <source>&amp;W.粘贴为新行（Ctrl+Shift+V）</source>
        <translation>&amp;W.Paste as new rows (Ctrl+Shift+V)</translation>
    </message>
    <message>
        <source>&amp;R.检查规则</source>
        <translation>&amp;R.Check rules</translation>
    </message>
    <message>
        <source>&amp;V.检验预报</source>
        <translation>&amp;V.Verify forecasts</translation>
    </message>
    <message>
        <source>&amp;H.列名</source>
        <translation>&amp;H.Column names</translation>
    </message>
</context>
<context>
    <name>galewright::MainWindow</name>
    <message>
        <source>请先打开或新建一个文件。</source>
        <translation>Open a file or start a new one first.</translation>
    </message>
    <message>
        <source>找不到文件：
%1</source>
        <translation>File not found:
%1</translation>
    </message>
    <message>
        <source>最近打开的文件</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
</context>
<context>
    <name>galewright::MapCatalogue</name>
    <message>
        <source>坐标选择器</source>
        <translation>Coordinate picker</translation>
    </message>
    <message>
        <source>所有文件（*.*） (*)</source>
        <translation>All files (*.*) (*)</translation>
    </message>
    <message>
        <source>文件“%1”不存在！</source>
        <translation>The file &quot;%1&quot; does not exist!</translation>
    </message>
    <message>
        <source>文件“%1”不是有效的图片文件，或格式不被支持。</source>
        <translation>The file &quot;%1&quot; is not a valid image, or its format is not supported.</translation>
    </message>
    <message>
        <source>文件“%1”比例不正确。</source>
        <translation>The file &quot;%1&quot; has the wrong proportions.</translation>
    </message>
    <message>
        <source>文件“%1”尺寸过小。宽度必须≥360px，高度≥180px。</source>
        <translation>The file &quot;%1&quot; is too small. The width must be at least 360 px, the height at least 180 px.</translation>
    </message>
    <message>
        <source>请选择地图文件：</source>
        <translation>Choose a map file:</translation>
    </message>
    <message>
        <source>文件“%1”的路径含有地图列表无法保存的字符（GBK以外的字符或换行符），没有加入列表。</source>
        <translation>The path of the file &quot;%1&quot; holds characters that the map list cannot keep (characters outside GBK, or line breaks); it was not added to the list.</translation>
    </message>
    <message>
        <source>文件“%1”已经存在于列表中。</source>
        <translation>The file &quot;%1&quot; is already in the list.</translation>
    </message>
    <message>
        <source>确定从列表去移除“%1”？<byte value="xd"/>
此移除操作不会删除文件。</source>
        <translation>Remove &quot;%1&quot; from the list?<byte value="xd"/>
The file itself is not deleted.</translation>
    </message>
</context>
<context>
    <name>galewright::MapViewControls</name>
    <message>
        <source>航迹</source>
        <translation>Track</translation>
    </message>
    <message>
        <source>按最大风速着色显示当前技术（无光标行时为BEST）的路径</source>
        <translation>Shows the track of the current technique (BEST when no row is current), coloured by maximum wind</translation>
    </message>
    <message>
        <source>缩小（Ctrl+滚轮）</source>
        <translation>Zoom out (Ctrl+wheel)</translation>
    </message>
    <message>
        <source>放大（Ctrl+滚轮）</source>
        <translation>Zoom in (Ctrl+wheel)</translation>
    </message>
</context>
<context>
    <name>galewright::PathText</name>
    <message>
        <source>文件名“%1”含有GBK中没有的字符“%2”，本程序无法打开或保存这个文件。</source>
        <translation>The name “%1” holds a character that GBK has no code for (“%2”): this program cannot open or save that file.</translation>
    </message>
</context>
<context>
    <name>galewright::QtDialogService</name>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>不保存</source>
        <translation>Don&apos;t save</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>恢复</source>
        <translation>Recover</translation>
    </message>
    <message>
        <source>放弃</source>
        <translation>Discard</translation>
    </message>
</context>
<context>
    <name>galewright::RecentFiles</name>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>&amp;C.清除列表</source>
        <translation>&amp;C.Clear the list</translation>
    </message>
</context>
<context>
    <name>galewright::RuleProfileWords</name>
    <message>
        <source>ATCF 格式</source>
        <translation>ATCF format</translation>
    </message>
    <message>
        <source>最佳路径格式</source>
        <translation>Best-track format</translation>
    </message>
    <message>
        <source>这个文件含有预报（技术不是 BEST 的记录）。改用“%1”的规则检查，只剩%2个错误。</source>
        <translation>This deck holds forecast aids (techniques other than BEST). Checked by the rules of “%1”, %2 error(s) would remain.</translation>
    </message>
</context>
<context>
    <name>galewright::SaveFailureMessages</name>
    <message>
        <source>文件夹不存在</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>这不是普通文件</source>
        <translation>it is not a regular file</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>there is no permission to write there</translation>
    </message>
    <message>
        <source>文件是只读的</source>
        <translation>the file is read-only</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
    <message>
        <source>文件正被其他程序使用</source>
        <translation>another program is using the file</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>the file would be too large</translation>
    </message>
    <message>
        <source>写入出错</source>
        <translation>writing failed</translation>
    </message>
    <message>
        <source>保存失败！<byte value="xd"/>
无法写入“%1”：%2。<byte value="xd"/>
磁盘上的文件保持原样。</source>
        <translation>Saving failed!<byte value="xd"/>
Cannot write &quot;%1&quot;: %2.<byte value="xd"/>
The file on disk stays as it was.</translation>
    </message>
    <message>
        <source>列宽保存失败！<byte value="xd"/>
无法写入“%1”：%2。</source>
        <translation>Could not save the column widths!<byte value="xd"/>
Cannot write &quot;%1&quot;: %2.</translation>
    </message>
</context>
<context>
    <name>galewright::TrackLegend</name>
    <message>
        <source>风速（kt）</source>
        <translation>Wind (kt)</translation>
    </message>
</context>
<context>
    <name>galewright::VerificationChart</name>
    <message>
        <source>这个版本构建时没有 Qt Charts，不画图表；表格和导出照常可用。</source>
        <translation>This build has no Qt Charts, so no chart is drawn; the table and the export work as usual.</translation>
    </message>
    <message>
        <source>平均路径误差（实线，海里）与强度偏差（虚线，节）</source>
        <translation>Mean track error (solid, n mi) and intensity bias (dashed, kt)</translation>
    </message>
    <message>
        <source>预报时效（小时）</source>
        <translation>Forecast hour</translation>
    </message>
    <message>
        <source>路径误差（海里）</source>
        <translation>Track error (n mi)</translation>
    </message>
    <message>
        <source>强度偏差（节）</source>
        <translation>Intensity bias (kt)</translation>
    </message>
    <message>
        <source>%1 强度偏差</source>
        <translation>%1 intensity bias</translation>
    </message>
</context>
<context>
    <name>galewright::VerificationController</name>
    <message>
        <source>本文件的 BEST 记录</source>
        <translation>the BEST records of this deck</translation>
    </message>
    <message>
        <source>最佳路径文件 (b*.dat)</source>
        <translation>Best-track decks (b*.dat)</translation>
    </message>
    <message>
        <source>所有文件 (*)</source>
        <translation>All files (*)</translation>
    </message>
    <message>
        <source>选择最佳路径文件（b-deck）</source>
        <translation>Choose the best-track deck (b-deck)</translation>
    </message>
    <message>
        <source>无法读取最佳路径文件：
%1
%2</source>
        <translation>Cannot read the best-track deck:
%1
%2</translation>
    </message>
    <message>
        <source>检验预报</source>
        <translation>Verify forecasts</translation>
    </message>
    <message>
        <source>%1 中没有最佳路径（技术为 BEST 的记录）。</source>
        <translation>%1 holds no best track (no record with the technique BEST).</translation>
    </message>
    <message>
        <source>两个文件不是同一个气旋：本文件是 %1，最佳路径是 %2。</source>
        <translation>The two decks are of different storms: this deck is %1, the best track %2.</translation>
    </message>
    <message>
        <source>本文件中没有可以检验的预报（有位置、预报时效不小于 0 的非 BEST 记录）。</source>
        <translation>This deck holds no forecast to verify (a record other than BEST with a position and a forecast hour of 0 or more).</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>导出检验结果</source>
        <translation>Export the verification</translation>
    </message>
    <message>
        <source>无法写入文件：
%1
%2</source>
        <translation>Cannot write the file:
%1
%2</translation>
    </message>
    <message>
        <source>最佳路径</source>
        <translation>Best track</translation>
    </message>
</context>
<context>
    <name>galewright::VerificationWindow</name>
    <message>
        <source>预报检验</source>
        <translation>Forecast verification</translation>
    </message>
    <message>
        <source>技术（筛选）：</source>
        <translation>Aids (filter):</translation>
    </message>
    <message>
        <source>输入技术名称的一部分</source>
        <translation>Part of an aid&apos;s name</translation>
    </message>
    <message>
        <source>同样本</source>
        <translation>Homogeneous</translation>
    </message>
    <message>
        <source>技巧参照：</source>
        <translation>Skill against:</translation>
    </message>
    <message>
        <source>（无）</source>
        <translation>(none)</translation>
    </message>
    <message>
        <source>导出…</source>
        <translation>Export…</translation>
    </message>
    <message>
        <source>最佳路径：%1</source>
        <translation>Best track: %1</translation>
    </message>
    <message>
        <source>%1 小时</source>
        <translation>%1 h</translation>
    </message>
    <message>
        <source>技巧 %1%</source>
        <translation>skill %1%</translation>
    </message>
    <message>
        <source>平均路径误差（海里），其下为样本数；单击在表格中选中这些记录</source>
        <translation>Mean track error (n mi), the number of cases under it; a click selects these records in the grid</translation>
    </message>
</context>
</TS>
