<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CAmorelDlg</name>
    <message>
        <source>开始(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>清空(&amp;C)</source>
        <translation>&amp;Clear</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>年</source>
        <translation>Y</translation>
    </message>
    <message>
        <source>月</source>
        <translation>M</translation>
    </message>
    <message>
        <source>日</source>
        <translation>D</translation>
    </message>
    <message>
        <source>输入生日</source>
        <translation>Birthdays</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>关于 Amorel(&amp;A)...</source>
        <translation>&amp;About Amorel...</translation>
    </message>
    <message>
        <source>无法写入记录文件 rec.aml，这次的结果没有记下。</source>
        <translation>Cannot write the record file rec.aml; this result is not recorded.</translation>
    </message>
    <message>
        <source>恭喜! </source>
        <translation>Congratulations! </translation>
    </message>
    <message>
        <source>满分! 快结婚吧!</source>
        <translation>Full marks! Get married soon!</translation>
    </message>
    <message>
        <source>你想退出 Amorel 吗? </source>
        <translation>Do you want to quit Amorel? </translation>
    </message>
</context>
<context>
    <name>CChemoraDlg</name>
    <message>
        <source>Chemora - 化学元素周期表</source>
        <translation>Chemora - Periodic Table of the Elements</translation>
    </message>
    <message>
        <source>关于 Chemora(&amp;A)...</source>
        <translation>&amp;About Chemora...</translation>
    </message>
    <message>
        <source>镧系</source>
        <translation>Ln</translation>
    </message>
    <message>
        <source>锕系</source>
        <translation>An</translation>
    </message>
    <message>
        <source>原子序数:</source>
        <translation>Number:</translation>
    </message>
    <message>
        <source>元素符号:</source>
        <translation>Symbol:</translation>
    </message>
    <message>
        <source>元素中文名:</source>
        <translation>Chinese:</translation>
    </message>
    <message>
        <source>拼音:</source>
        <translation>Pinyin:</translation>
    </message>
    <message>
        <source>元素英文名:</source>
        <translation>English:</translation>
    </message>
    <message>
        <source>原子量:</source>
        <translation>Mass:</translation>
    </message>
    <message>
        <source>核外电子分布:</source>
        <translation>Electrons:</translation>
    </message>
    <message>
        <source>熔点:</source>
        <translation>Melt:</translation>
    </message>
    <message>
        <source>沸点:</source>
        <translation>Boil:</translation>
    </message>
    <message>
        <source>(升华)</source>
        <translation>(sublimes)</translation>
    </message>
</context>
<context>
    <name>TableWindow</name>
    <message>
        <source>Kelvra-乘法表插件</source>
        <translation>Kelvra - Multiplication Table Plug-in</translation>
    </message>
    <message>
        <source>Kelvra-乘法表插件。 程序：Kelvra 开发组。</source>
        <translation>Kelvra multiplication table. Program: Kelvra developers.</translation>
    </message>
    <message>
        <source>关于 Pendro(&amp;A)...</source>
        <translation>&amp;About Pendro...</translation>
    </message>
</context>
<context>
    <name>amorel::CAboutDlg</name>
    <message>
        <source>     本软件采用数学命理学中的数字缘分解析论，
 但不能保证分析结果的绝对可靠。

     请不要完全相信本软件的分析结果，对因此造 
 成的后果，软件作者不承担任何法律责任。

	E-mail: amorel@kelvra.example</source>
        <translation>     This program applies birthday numerology,
 but cannot promise that its result is right.

     Please do not fully believe the result;
 the author takes no legal responsibility.

	E-mail: amorel@kelvra.example</translation>
    </message>
    <message>
        <source>关于 Amorel</source>
        <translation>About Amorel</translation>
    </message>
    <message>
        <source>Amorel 1.0 版</source>
        <translation>Amorel version 1.0</translation>
    </message>
    <message>
        <source>Kelvra 数学工具箱的插件程序</source>
        <translation>Kelvra maths toolbox plug-in</translation>
    </message>
</context>
<context>
    <name>chemora::CAboutDlg</name>
    <message>
        <source>关于 Chemora</source>
        <translation>About Chemora</translation>
    </message>
    <message>
        <source>Chemora 1.0 版</source>
        <translation>Chemora version 1.0</translation>
    </message>
    <message>
        <source>Kelvra 数学工具箱插件</source>
        <translation>Kelvra maths toolbox plug-in</translation>
    </message>
</context>
<context>
    <name>dialogkit</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
</context>
<context>
    <name>pendro::CAboutDlg</name>
    <message>
        <source>Kelvra 数学工具箱插件</source>
        <translation>Kelvra maths toolbox plug-in</translation>
    </message>
    <message>
        <source>关于 Pendro</source>
        <translation>About Pendro</translation>
    </message>
    <message>
        <source>Pendro 1.0 版</source>
        <translation>Pendro version 1.0</translation>
    </message>
</context>
</TS>
