<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="sr_Cyrl_RS" sourcelanguage="en">
<!-- Qt's own texts the program shows (file dialog, standard buttons, context menus of text boxes), in Serbian Cyrillic, made from qt_sr_Latn.ts by scripts/update-translations. -->
<context>
    <name>QPlatformTheme</name>
    <message>
        <source>OK</source>
        <translatorcomment>preslovljeno 498aadf9</translatorcomment>
        <translation>У реду</translation>
    </message>
    <message>
        <source>&amp;No</source>
        <translatorcomment>preslovljeno 9e1acce5</translatorcomment>
        <translation>&amp;Не</translation>
    </message>
    <message>
        <source>&amp;Yes</source>
        <translatorcomment>preslovljeno 8202abc1</translatorcomment>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>Help</source>
        <translatorcomment>preslovljeno a83f44f1</translatorcomment>
        <translation>Помоћ</translation>
    </message>
    <message>
        <source>Open</source>
        <translatorcomment>preslovljeno 1b6c99e5</translatorcomment>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>Save</source>
        <translatorcomment>preslovljeno 49cb70ac</translatorcomment>
        <translation>Сачувај</translation>
    </message>
    <message>
        <source>Abort</source>
        <translatorcomment>preslovljeno 91aae218</translatorcomment>
        <translation>Прекини</translation>
    </message>
    <message>
        <source>Apply</source>
        <translatorcomment>preslovljeno 6a6cc514</translatorcomment>
        <translation>Примени</translation>
    </message>
    <message>
        <source>Close</source>
        <translatorcomment>preslovljeno 0b9f7c6d</translatorcomment>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Reset</source>
        <translatorcomment>preslovljeno ec74f2b6</translatorcomment>
        <translation>Поништи</translation>
    </message>
    <message>
        <source>Retry</source>
        <translatorcomment>preslovljeno 9d1839b6</translatorcomment>
        <translation>Понови</translation>
    </message>
    <message>
        <source>Restore Defaults</source>
        <translatorcomment>preslovljeno f82d4eb9</translatorcomment>
        <translation>Врати подразумевано</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translatorcomment>preslovljeno 0bec2e93</translatorcomment>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Ignore</source>
        <translatorcomment>preslovljeno 4a3ade82</translatorcomment>
        <translation>Занемари</translation>
    </message>
    <message>
        <source>N&amp;o to All</source>
        <translatorcomment>preslovljeno f15de9ad</translatorcomment>
        <translation>Н&amp;е за све</translation>
    </message>
    <message>
        <source>Save All</source>
        <translatorcomment>preslovljeno b6b6cc86</translatorcomment>
        <translation>Сачувај све</translation>
    </message>
    <message>
        <source>Discard</source>
        <translatorcomment>preslovljeno 2ff4c739</translatorcomment>
        <translation>Одбаци</translation>
    </message>
    <message>
        <source>Yes to &amp;All</source>
        <translatorcomment>preslovljeno 86bd93d8</translatorcomment>
        <translation>Д&amp;а за све</translation>
    </message>
</context>
<context>
    <name>QDialogButtonBox</name>
    <message>
        <source>OK</source>
        <translatorcomment>preslovljeno 498aadf9</translatorcomment>
        <translation>У реду</translation>
    </message>
</context>
<context>
    <name>QMessageBox</name>
    <message>
        <source>Show Details...</source>
        <translatorcomment>preslovljeno 121dfcbf</translatorcomment>
        <translation>Прикажи детаље...</translation>
    </message>
    <message>
        <source>Hide Details...</source>
        <translatorcomment>preslovljeno 4f56699d</translatorcomment>
        <translation>Сакриј детаље...</translation>
    </message>
</context>
<context>
    <name>QFileDialog</name>
    <message>
        <source>Back</source>
        <translatorcomment>preslovljeno f6dab074</translatorcomment>
        <translation>Назад</translation>
    </message>
    <message>
        <source>File</source>
        <translatorcomment>preslovljeno 6fed7d25</translatorcomment>
        <translation>Датотека</translation>
    </message>
    <message>
        <source>Open</source>
        <translatorcomment>preslovljeno 1b6c99e5</translatorcomment>
        <translation>Отвори</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translatorcomment>preslovljeno eebfa5f4</translatorcomment>
        <translation>&amp;Отвори</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translatorcomment>preslovljeno 51fbd132</translatorcomment>
        <translation>&amp;Сачувај</translation>
    </message>
    <message>
        <source>Alias</source>
        <translatorcomment>preslovljeno 452b6913</translatorcomment>
        <translation>Пречица</translation>
    </message>
    <message>
        <source>Drive</source>
        <translatorcomment>preslovljeno ca040760</translatorcomment>
        <translation>Диск</translation>
    </message>
    <message>
        <source>Files</source>
        <translatorcomment>preslovljeno 0fce8cef</translatorcomment>
        <translation>Датотеке</translation>
    </message>
    <message>
        <source>Show </source>
        <translatorcomment>preslovljeno 33dc2aeb</translatorcomment>
        <translation>Прикажи </translation>
    </message>
    <message>
        <source>'%1' is write protected.
Do you want to delete it anyway?</source>
        <translatorcomment>preslovljeno 34e7950f</translatorcomment>
        <translation>„%1“ је заштићена од уписа.
Да ли ипак желите да је обришете?</translation>
    </message>
    <message>
        <source>Are you sure you want to delete '%1'?</source>
        <translatorcomment>preslovljeno d2a9b9ba</translatorcomment>
        <translation>Да ли сигурно желите да обришете „%1“?</translation>
    </message>
    <message>
        <source>List of places and bookmarks</source>
        <translatorcomment>preslovljeno 106cdce2</translatorcomment>
        <translation>Списак места и обележивача</translation>
    </message>
    <message>
        <source>File &amp;name:</source>
        <translatorcomment>preslovljeno 7aaa4353</translatorcomment>
        <translation>&amp;Име датотеке:</translation>
    </message>
    <message>
        <source>Alt+Left</source>
        <translatorcomment>preslovljeno bcbf93e0</translatorcomment>
        <translation>Алт+Лефт</translation>
    </message>
    <message>
        <source>Alt+Up</source>
        <translatorcomment>preslovljeno dc3bdb3f</translatorcomment>
        <translation>Алт+Уп</translation>
    </message>
    <message>
        <source>File Folder</source>
        <translatorcomment>preslovljeno 8843a134</translatorcomment>
        <translation>Фасцикла</translation>
    </message>
    <message>
        <source>Delete</source>
        <translatorcomment>preslovljeno c2c9b59b</translatorcomment>
        <translation>Обриши</translation>
    </message>
    <message>
        <source>New Folder</source>
        <translatorcomment>preslovljeno 26ff6adf</translatorcomment>
        <translation>Нова фасцикла</translation>
    </message>
    <message>
        <source>Folder</source>
        <translatorcomment>preslovljeno 8843a134</translatorcomment>
        <translation>Фасцикла</translation>
    </message>
    <message>
        <source>Parent Directory</source>
        <translatorcomment>preslovljeno 6bcccbac</translatorcomment>
        <translation>Надређена фасцикла</translation>
    </message>
    <message>
        <source>&amp;New Folder</source>
        <translatorcomment>preslovljeno f3ef27e6</translatorcomment>
        <translation>&amp;Нова фасцикла</translation>
    </message>
    <message>
        <source>Remove</source>
        <translatorcomment>preslovljeno e4772027</translatorcomment>
        <translation>Уклони</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translatorcomment>preslovljeno 292f0090</translatorcomment>
        <translation>Мој рачунар</translation>
    </message>
    <message>
        <source>Look in:</source>
        <translatorcomment>preslovljeno 453af5ef</translatorcomment>
        <translation>Тражи у:</translation>
    </message>
    <message>
        <source>Alt+Right</source>
        <translatorcomment>preslovljeno 416d6c8c</translatorcomment>
        <translation>Алт+Ригхт</translation>
    </message>
    <message>
        <source>Create a New Folder</source>
        <translatorcomment>preslovljeno 46567bc5</translatorcomment>
        <translation>Направи нову фасциклу</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translatorcomment>preslovljeno ab8b2090</translatorcomment>
        <translation>Датотека %1</translation>
    </message>
    <message>
        <source>Files of type:</source>
        <translatorcomment>preslovljeno cde66ba5</translatorcomment>
        <translation>Врста датотека:</translation>
    </message>
    <message>
        <source>Find Directory</source>
        <translatorcomment>preslovljeno d288f53d</translatorcomment>
        <translation>Пронађи фасциклу</translation>
    </message>
    <message>
        <source>Show &amp;hidden files</source>
        <translatorcomment>preslovljeno 3083d2a1</translatorcomment>
        <translation>Прикажи &amp;скривене датотеке</translation>
    </message>
    <message>
        <source>Save As</source>
        <translatorcomment>preslovljeno f3916302</translatorcomment>
        <translation>Сачувај као</translation>
    </message>
    <message>
        <source>%1
Directory not found.
Please verify the correct directory name was given.</source>
        <translatorcomment>preslovljeno 1879983b</translatorcomment>
        <translation>%1
Фасцикла није пронађена.
Проверите да ли је име фасцикле исправно.</translation>
    </message>
    <message>
        <source>Sidebar</source>
        <translatorcomment>preslovljeno fe65c149</translatorcomment>
        <translation>Бочна трака</translation>
    </message>
    <message>
        <source>List View</source>
        <translatorcomment>preslovljeno 44f145bb</translatorcomment>
        <translation>Списак</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translatorcomment>preslovljeno 705f058a</translatorcomment>
        <translation>&amp;Изабери</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translatorcomment>preslovljeno db790b01</translatorcomment>
        <translation>&amp;Обриши</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translatorcomment>preslovljeno 6cc3534b</translatorcomment>
        <translation>Све датотеке (*)</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translatorcomment>preslovljeno 6cc3534b</translatorcomment>
        <translation>Све датотеке (*)</translation>
    </message>
    <message>
        <source>Directories</source>
        <translatorcomment>preslovljeno de044e2d</translatorcomment>
        <translation>Фасцикле</translation>
    </message>
    <message>
        <source>&amp;Rename</source>
        <translatorcomment>preslovljeno 4220ea7e</translatorcomment>
        <translation>&amp;Преименуј</translation>
    </message>
    <message>
        <source>Could not delete directory.</source>
        <translatorcomment>preslovljeno b08c4958</translatorcomment>
        <translation>Фасцикла није обрисана.</translation>
    </message>
    <message>
        <source>Directory:</source>
        <translatorcomment>preslovljeno 032c5473</translatorcomment>
        <translation>Фасцикла:</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translatorcomment>preslovljeno 844de57f</translatorcomment>
        <translation>Непознато</translation>
    </message>
    <message>
        <source>%1 already exists.
Do you want to replace it?</source>
        <translatorcomment>preslovljeno abe2ea0e</translatorcomment>
        <translation>%1 већ постоји.
Да ли желите да је замените?</translation>
    </message>
    <message>
        <source>Forward</source>
        <translatorcomment>preslovljeno 5e3c899a</translatorcomment>
        <translation>Напред</translation>
    </message>
    <message>
        <source>Go forward</source>
        <translatorcomment>preslovljeno 3cdcf900</translatorcomment>
        <translation>Иди напред</translation>
    </message>
    <message>
        <source>Go to the parent directory</source>
        <translatorcomment>preslovljeno b4e9de8c</translatorcomment>
        <translation>Иди у надређену фасциклу</translation>
    </message>
    <message>
        <source>Recent Places</source>
        <translatorcomment>preslovljeno 712420e9</translatorcomment>
        <translation>Недавна места</translation>
    </message>
    <message>
        <source>Go back</source>
        <translatorcomment>preslovljeno a753a9b0</translatorcomment>
        <translation>Иди назад</translation>
    </message>
    <message>
        <source>Change to detail view mode</source>
        <translatorcomment>preslovljeno 58f4b234</translatorcomment>
        <translation>Приказ са детаљима</translation>
    </message>
    <message>
        <source>Create New Folder</source>
        <translatorcomment>preslovljeno 46567bc5</translatorcomment>
        <translation>Направи нову фасциклу</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translatorcomment>preslovljeno 452b6913</translatorcomment>
        <translation>Пречица</translation>
    </message>
    <message>
        <source>Detail View</source>
        <translatorcomment>preslovljeno aff109a3</translatorcomment>
        <translation>Детаљи</translation>
    </message>
    <message>
        <source>%1
File not found.
Please verify the correct file name was given.</source>
        <translatorcomment>preslovljeno 74e8e5f6</translatorcomment>
        <translation>%1
Датотека није пронађена.
Проверите да ли је име датотеке исправно.</translation>
    </message>
    <message>
        <source>Change to list view mode</source>
        <translatorcomment>preslovljeno 66ae201f</translatorcomment>
        <translation>Приказ у облику списка</translation>
    </message>
</context>
<context>
    <name>QFileSystemModel</name>
    <message>
        <source>Kind</source>
        <translatorcomment>preslovljeno 9fa9e49a</translatorcomment>
        <translation>Врста</translation>
    </message>
    <message>
        <source>Name</source>
        <translatorcomment>preslovljeno 02d9ca3c</translatorcomment>
        <translation>Име</translation>
    </message>
    <message>
        <source>Size</source>
        <translatorcomment>preslovljeno c2af00b1</translatorcomment>
        <translation>Величина</translation>
    </message>
    <message>
        <source>Type</source>
        <translatorcomment>preslovljeno 9fa9e49a</translatorcomment>
        <translation>Врста</translation>
    </message>
    <message>
        <source>My Computer</source>
        <translatorcomment>preslovljeno 292f0090</translatorcomment>
        <translation>Мој рачунар</translation>
    </message>
    <message>
        <source>Computer</source>
        <translatorcomment>preslovljeno 765002c1</translatorcomment>
        <translation>Рачунар</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translatorcomment>preslovljeno aaac8e69</translatorcomment>
        <translation>Неисправно име датотеке</translation>
    </message>
    <message>
        <source>&lt;b&gt;The name &quot;%1&quot; cannot be used.&lt;/b&gt;&lt;p&gt;Try using another name, with fewer characters or no punctuation marks.</source>
        <translatorcomment>preslovljeno 9c6e3d35</translatorcomment>
        <translation>&lt;b&gt;Име „%1“ не може да се употреби.&lt;/b&gt;&lt;p&gt;Покушајте са другим именом, краћим или без знакова интерпункције.</translation>
    </message>
    <message>
        <source>Date Modified</source>
        <translatorcomment>preslovljeno 70b3bd87</translatorcomment>
        <translation>Измењено</translation>
    </message>
</context>
<context>
    <name>QLineEdit</name>
    <message>
        <source>Cu&amp;t</source>
        <translatorcomment>preslovljeno 6273c782</translatorcomment>
        <translation>Исе&amp;ци</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translatorcomment>preslovljeno a1cbc88f</translatorcomment>
        <translation>&amp;Копирај</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translatorcomment>preslovljeno 00f497f3</translatorcomment>
        <translation>&amp;Понови</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translatorcomment>preslovljeno 64c4be4f</translatorcomment>
        <translation>&amp;Опозови</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translatorcomment>preslovljeno a4efa5bd</translatorcomment>
        <translation>&amp;Налепи</translation>
    </message>
    <message>
        <source>Delete</source>
        <translatorcomment>preslovljeno c2c9b59b</translatorcomment>
        <translation>Обриши</translation>
    </message>
    <message>
        <source>Select All</source>
        <translatorcomment>preslovljeno fb7f9345</translatorcomment>
        <translation>Изабери све</translation>
    </message>
</context>
<context>
    <name>QWidgetTextControl</name>
    <message>
        <source>Cu&amp;t</source>
        <translatorcomment>preslovljeno 6273c782</translatorcomment>
        <translation>Исе&amp;ци</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translatorcomment>preslovljeno a1cbc88f</translatorcomment>
        <translation>&amp;Копирај</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translatorcomment>preslovljeno 00f497f3</translatorcomment>
        <translation>&amp;Понови</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translatorcomment>preslovljeno 64c4be4f</translatorcomment>
        <translation>&amp;Опозови</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translatorcomment>preslovljeno a4efa5bd</translatorcomment>
        <translation>&amp;Налепи</translation>
    </message>
    <message>
        <source>Delete</source>
        <translatorcomment>preslovljeno c2c9b59b</translatorcomment>
        <translation>Обриши</translation>
    </message>
    <message>
        <source>Select All</source>
        <translatorcomment>preslovljeno fb7f9345</translatorcomment>
        <translation>Изабери све</translation>
    </message>
    <message>
        <source>Copy &amp;Link Location</source>
        <translatorcomment>preslovljeno 9ca1c370</translatorcomment>
        <translation>Копирај &amp;адресу везе</translation>
    </message>
</context>
<context>
    <name>QAbstractSpinBox</name>
    <message>
        <source>Step &amp;down</source>
        <translatorcomment>preslovljeno caeceebd</translatorcomment>
        <translation>Корак &amp;доле</translation>
    </message>
    <message>
        <source>&amp;Step up</source>
        <translatorcomment>preslovljeno 246256f0</translatorcomment>
        <translation>Корак &amp;горе</translation>
    </message>
    <message>
        <source>&amp;Select All</source>
        <translatorcomment>preslovljeno 9c42ef00</translatorcomment>
        <translation>&amp;Изабери све</translation>
    </message>
</context>
<context>
    <name>QXmlStream</name>
    <message>
        <source>Encountered incorrectly encoded content.</source>
        <translatorcomment>preslovljeno 5cbc0bdb</translatorcomment>
        <translation>Садржај није исправно кодиран.</translation>
    </message>
    <message>
        <source>Invalid XML character.</source>
        <translatorcomment>preslovljeno b9c80bc1</translatorcomment>
        <translation>Неисправан XML знак.</translation>
    </message>
    <message>
        <source>Invalid XML name.</source>
        <translatorcomment>preslovljeno e1da0287</translatorcomment>
        <translation>Неисправно XML име.</translation>
    </message>
    <message>
        <source>Invalid document.</source>
        <translatorcomment>preslovljeno e8c8cc9f</translatorcomment>
        <translation>Неисправан документ.</translation>
    </message>
    <message>
        <source>Start tag expected.</source>
        <translatorcomment>preslovljeno 562fbf50</translatorcomment>
        <translation>Очекивана је почетна ознака.</translation>
    </message>
    <message>
        <source>Opening and ending tag mismatch.</source>
        <translatorcomment>preslovljeno 0e12e8ce</translatorcomment>
        <translation>Почетна и завршна ознака се не слажу.</translation>
    </message>
    <message>
        <source>Extra content at end of document.</source>
        <translatorcomment>preslovljeno c0d31352</translatorcomment>
        <translation>Вишак садржаја после краја документа.</translation>
    </message>
    <message>
        <source>Expected character data.</source>
        <translatorcomment>preslovljeno 0dbb1524</translatorcomment>
        <translation>Очекиван је текст.</translation>
    </message>
    <message>
        <source>Expected %1, but got '%2'.</source>
        <translatorcomment>preslovljeno 1015d3c4</translatorcomment>
        <translation>Очекивано је %1, а стигло је „%2“.</translation>
    </message>
    <message>
        <source>Unexpected '%1'.</source>
        <translatorcomment>preslovljeno 3c9f4566</translatorcomment>
        <translation>Неочекивано „%1“.</translation>
    </message>
    <message>
        <source>Entity '%1' not declared.</source>
        <translatorcomment>preslovljeno c1befe90</translatorcomment>
        <translation>Ентитет „%1“ није декларисан.</translation>
    </message>
    <message>
        <source>Attribute '%1' redefined.</source>
        <translatorcomment>preslovljeno 7218afc9</translatorcomment>
        <translation>Атрибут „%1“ је наведен двапут.</translation>
    </message>
    <message>
        <source>XML declaration not at start of document.</source>
        <translatorcomment>preslovljeno b33144da</translatorcomment>
        <translation>XML декларација није на почетку документа.</translation>
    </message>
    <message>
        <source>Sequence ']]&gt;' not allowed in content.</source>
        <translatorcomment>preslovljeno 77f28521</translatorcomment>
        <translation>Низ „]]&gt;“ није дозвољен у садржају.</translation>
    </message>
    <message>
        <source>Unsupported XML version.</source>
        <translatorcomment>preslovljeno b2c5b89c</translatorcomment>
        <translation>XML верзија није подржана.</translation>
    </message>
</context>
<context>
    <name>QAbstractFileIconProvider</name>
    <message>
        <source>Folder</source>
        <translatorcomment>preslovljeno d4fb1183</translatorcomment>
        <translation>Фолдер</translation>
    </message>
    <message>
        <source>Drive</source>
        <translatorcomment>preslovljeno ca040760</translatorcomment>
        <translation>Диск</translation>
    </message>
    <message>
        <source>File</source>
        <translatorcomment>preslovljeno 6fed7d25</translatorcomment>
        <translation>Датотека</translation>
    </message>
    <message>
        <source>%1 File</source>
        <translatorcomment>preslovljeno ab8b2090</translatorcomment>
        <translation>Датотека %1</translation>
    </message>
    <message>
        <source>Shortcut</source>
        <translatorcomment>preslovljeno 452b6913</translatorcomment>
        <translation>Пречица</translation>
    </message>
    <message>
        <source>Alias</source>
        <translatorcomment>preslovljeno c17697c1</translatorcomment>
        <translation>Алијас</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translatorcomment>preslovljeno 844de57f</translatorcomment>
        <translation>Непознато</translation>
    </message>
</context>
</TS>

