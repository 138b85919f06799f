<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="sr_Cyrl_RS" sourcelanguage="sr_Latn_RS">
<context>
    <name>DateDialog</name>
    <message>
        <source>Odaberite datum za koji želite kurs:</source>
        <translation>Одаберите датум за који желите курс:</translation>
    </message>
    <message>
        <source>Kliknite u redu da bi se podaci skinuli sa Interneta.</source>
        <translation>Кликните у реду да би се подаци скинули са Интернета.</translation>
    </message>
    <message>
        <source>U redu</source>
        <translation>У реду</translation>
    </message>
    <message>
        <source>Otkaži</source>
        <translation>Откажи</translation>
    </message>
</context>
<context>
    <name>DirectoryPage</name>
    <message>
        <source>Mrežna grupa:</source>
        <translation>Мрежна група:</translation>
    </message>
    <message>
        <source>Lokalna pretraga u kojoj se č i ć poklapaju sa c, š sa s, ž sa z i đ sa dj</source>
        <translation>Локална претрага у којој се ч и ћ поклапају са ц, ш са с, ж са з и ђ са дј</translation>
    </message>
    <message>
        <source>Bez kvačica</source>
        <translation>Без квачица</translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translation>Телефон:</translation>
    </message>
    <message>
        <source>Ime:</source>
        <translation>Име:</translation>
    </message>
    <message>
        <source>Prezime:</source>
        <translation>Презиме:</translation>
    </message>
    <message>
        <source>Ulica:</source>
        <translation>Улица:</translation>
    </message>
    <message>
        <source>Broj:</source>
        <translation>Број:</translation>
    </message>
    <message>
        <source>Kreni pretragu preko Interneta</source>
        <translation>Крени претрагу преко Интернета</translation>
    </message>
    <message>
        <source>Kreni pretragu na lokalnom računaru</source>
        <translation>Крени претрагу на локалном рачунару</translation>
    </message>
    <message>
        <source>Prikaži sve</source>
        <translation>Прикажи све</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Upozorenje</source>
        <translation>Упозорење</translation>
    </message>
    <message>
        <source>Greška</source>
        <translation>Грешка</translation>
    </message>
    <message>
        <source>Obaveštenje</source>
        <translation>Обавештење</translation>
    </message>
    <message>
        <source>Pitanje</source>
        <translation>Питање</translation>
    </message>
    <message>
        <source>&amp;Da</source>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;Ne</source>
        <translation>&amp;Не</translation>
    </message>
    <message>
        <source>&amp;U redu</source>
        <translation>&amp;У реду</translation>
    </message>
    <message>
        <source>&amp;Odustani</source>
        <translation>&amp;Одустани</translation>
    </message>
    <message>
        <source>Pre&amp;kini</source>
        <translation>Пре&amp;кини</translation>
    </message>
    <message>
        <source>Pono&amp;vi</source>
        <translation>Поно&amp;ви</translation>
    </message>
    <message>
        <source>&amp;Ignoriši</source>
        <translation>&amp;Игнориши</translation>
    </message>
    <message>
        <source>Uve&amp;k</source>
        <translation>Уве&amp;к</translation>
    </message>
    <message>
        <source>Uvek N&amp;e</source>
        <translation>Увек Н&amp;е</translation>
    </message>
    <message>
        <source>Uvek D&amp;a</source>
        <translation>Увек Д&amp;а</translation>
    </message>
    <message>
        <source>&amp;Pomoć</source>
        <translation>&amp;Помоћ</translation>
    </message>
</context>
<context>
    <name>NewsPage</name>
    <message>
        <source>Preuzmi vesti</source>
        <translation>Преузми вести</translation>
    </message>
    <message>
        <source>Datum izdavanja:</source>
        <translation>Датум издавања:</translation>
    </message>
    <message>
        <source>Vreme izdavanja:</source>
        <translation>Време издавања:</translation>
    </message>
</context>
<context>
    <name>RatesPage</name>
    <message>
        <source>Na dan:</source>
        <translation>На дан:</translation>
    </message>
    <message>
        <source>Broj decimalnih mesta:</source>
        <translation>Број децималних места:</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>Broj decimalnih mesta koje zelite da vidite u rezultatu izracunavanja kursa</source>
        <translation>Број децималних места које зелите да видите у резултату израцунавања курса</translation>
    </message>
    <message>
        <source>Valuta:</source>
        <translation>Валута:</translation>
    </message>
    <message>
        <source>Oznaka:</source>
        <translation>Ознака:</translation>
    </message>
    <message>
        <source>Naziv zemlje:</source>
        <translation>Назив земље:</translation>
    </message>
    <message>
        <source>Važi za:</source>
        <translation>Важи за:</translation>
    </message>
    <message>
        <source>Kupovni:</source>
        <translation>Куповни:</translation>
    </message>
    <message>
        <source>Srednji:</source>
        <translation>Средњи:</translation>
    </message>
    <message>
        <source>Prodajni:</source>
        <translation>Продајни:</translation>
    </message>
    <message>
        <source>1</source>
        <translation>1</translation>
    </message>
    <message>
        <source>Ovde unosite kurs koji zelite da se izracuna</source>
        <translation>Овде уносите курс који зелите да се израцуна</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>Din.</source>
        <translation>Дин.</translation>
    </message>
    <message>
        <source>Promeni putanju ka bazi</source>
        <translation>Промени путању ка бази</translation>
    </message>
    <message>
        <source>Klikom na ovim dugmetom menjate putanju gde se nalazi baza, time mozete da pristupite bazi preko mreze</source>
        <translation>Кликом на овим дугметом мењате путању где се налази база, тиме мозете да приступите бази преко мрезе</translation>
    </message>
    <message>
        <source>Ažuriraj</source>
        <translation>Ажурирај</translation>
    </message>
    <message>
        <source>Klikom na ovo dugme preuzimate kursnu listu NBS-a za željeni datum</source>
        <translation>Кликом на ово дугме преузимате курсну листу НБС-а за жељени датум</translation>
    </message>
    <message>
        <source>Zatvori</source>
        <translation>Затвори</translation>
    </message>
</context>
</TS>

