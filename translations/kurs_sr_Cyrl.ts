<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="sr_Cyrl_RS" sourcelanguage="sr_Latn_RS">
<context>
    <name>AboutPage</name>
    <message>
        <source>Autor:</source>
        <translation>Аутор:</translation>
    </message>
    <message>
        <source>e-mail:</source>
        <translation>e-mail:</translation>
    </message>
    <message>
        <source>web:</source>
        <translation>wеб:</translation>
    </message>
    <message>
        <source>Forum gde možete postavljati pitanja,
davati predloge i prijavljivati greške:</source>
        <translation>Форум где можете постављати питања,
давати предлоге и пријављивати грешке:</translation>
    </message>
    <message>
        <source>Karvelin Tevrik</source>
        <translation>Карвелин Теврик</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Karvelin Tevrik - Kurs deviza</source>
        <translation>Карвелин Теврик - Курс девиза</translation>
    </message>
    <message>
        <source>Nepoznata greška</source>
        <translation>Непозната грешка</translation>
    </message>
</context>
<context>
    <name>DatabaseSchema</name>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: napravljena je novijom verzijom programa (šema %2).</source>
        <translation>Не могу да отворим базу података %1: направљена је новијом верзијом програма (шема %2).</translation>
    </message>
    <message>
        <source> i još %1</source>
        <translation> и још %1</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: to je baza drugog programa (tabele %2), pa u nju ništa ne upisujem.</source>
        <translation>Не могу да отворим базу података %1: то је база другог програма (табеле %2), па у њу ништа не уписујем.</translation>
    </message>
    <message>
        <source>Greška baze podataka: %1</source>
        <translation>Грешка базе података: %1</translation>
    </message>
</context>
<context>
    <name>DatabaseTransaction</name>
    <message>
        <source>Veza sa bazom podataka %1 nije otvorena.</source>
        <translation>Веза са базом података %1 није отворена.</translation>
    </message>
    <message>
        <source>Upis u bazu %1 ne može da počne: %2</source>
        <translation>Упис у базу %1 не може да почне: %2</translation>
    </message>
    <message>
        <source>Greška baze podataka %1: %2</source>
        <translation>Грешка базе података %1: %2</translation>
    </message>
    <message>
        <source>Upis u bazu %1 nije sačuvan, ništa od njega nije upisano: %2</source>
        <translation>Упис у базу %1 није сачуван, ништа од њега није уписано: %2</translation>
    </message>
    <message>
        <source>„%1“ na serveru %2</source>
        <translation>„%1“ на серверу %2</translation>
    </message>
</context>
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
    <name>DirectorySearchIndex</name>
    <message>
        <source>Greška baze podataka: %1</source>
        <translation>Грешка базе података: %1</translation>
    </message>
</context>
<context>
    <name>DirectoryStore</name>
    <message>
        <source>Provera da li imenik već sadrži unos „%1“ nije uspela: %2</source>
        <translation>Провера да ли именик већ садржи унос „%1“ није успела: %2</translation>
    </message>
    <message>
        <source>Unos „%1“ nije sačuvan u imeniku: %2</source>
        <translation>Унос „%1“ није сачуван у именику: %2</translation>
    </message>
    <message>
        <source>Unos „%1“ nije sačuvan u imeniku: baza podataka je zauzeta (%2).</source>
        <translation>Унос „%1“ није сачуван у именику: база података је заузета (%2).</translation>
    </message>
    <message>
        <source>Polje „%1“ sadrži znak NUL, a njega nijedan unos u imeniku ne sadrži; izbrišite ga pa pokrenite pretragu ponovo.</source>
        <translation>Поље „%1“ садржи знак NUL, а њега ниједан унос у именику не садржи; избришите га па покрените претрагу поново.</translation>
    </message>
    <message>
        <source>Greška baze podataka pri čitanju imenika: %1</source>
        <translation>Грешка базе података при читању именика: %1</translation>
    </message>
</context>
<context>
    <name>HistoryChartView</name>
    <message>
        <source>Kupovni</source>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translation>Продајни</translation>
    </message>
    <message>
        <source>Za izabranu valutu i period nema sačuvanih kurseva.</source>
        <translation>За изабрану валуту и период нема сачуваних курсева.</translation>
    </message>
    <message>
        <source>%1
Kupovni: %2
Srednji: %3 (izračunat)
Prodajni: %4</source>
        <translation>%1
Куповни: %2
Средњи: %3 (израчунат)
Продајни: %4</translation>
    </message>
    <message>
        <source>%1
Kupovni: %2
Srednji: %3
Prodajni: %4</source>
        <translation>%1
Куповни: %2
Средњи: %3
Продајни: %4</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>1 mesec</source>
        <translation>1 месец</translation>
    </message>
    <message>
        <source>3 meseca</source>
        <translation>3 месеца</translation>
    </message>
    <message>
        <source>1 godina</source>
        <translation>1 година</translation>
    </message>
    <message>
        <source>5 godina</source>
        <translation>5 година</translation>
    </message>
    <message>
        <source>sve</source>
        <translation>све</translation>
    </message>
    <message>
        <source>Poništi uvećanje</source>
        <translation>Поништи увећање</translation>
    </message>
    <message>
        <source>Prevucite mišem preko grafikona da ga uvećate; ovo dugme vraća ceo period</source>
        <translation>Превуците мишем преко графикона да га увећате; ово дугме враћа цео период</translation>
    </message>
    <message>
        <source>Valuta:</source>
        <translation>Валута:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Период:</translation>
    </message>
    <message>
        <source>od</source>
        <translation>од</translation>
    </message>
    <message>
        <source>do</source>
        <translation>до</translation>
    </message>
    <message>
        <source>Preuzmi period</source>
        <translation>Преузми период</translation>
    </message>
    <message>
        <source>Preuzima kursne liste NBS-a za svaki radni dan izabranog perioda</source>
        <translation>Преузима курсне листе НБС-а за сваки радни дан изабраног периода</translation>
    </message>
    <message>
        <source>dan %v od %m</source>
        <translation>дан %v од %m</translation>
    </message>
    <message>
        <source>Otkaži</source>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Izvezi CSV</source>
        <translation>Извези CSV</translation>
    </message>
    <message>
        <source>Upisuje prikazane kurseve u CSV datoteku za tabelarne programe</source>
        <translation>Уписује приказане курсеве у CSV датотеку за табеларне програме</translation>
    </message>
    <message>
        <source>Preračunaj:</source>
        <translation>Прерачунај:</translation>
    </message>
    <message>
        <source>u</source>
        <translation>у</translation>
    </message>
    <message>
        <source>%1, kurs za jednu jedinicu (din.)</source>
        <translation>%1, курс за једну јединицу (дин.)</translation>
    </message>
    <message>
        <source>Sačuvano dana: %1, već u bazi: %2, neuspelo: %3.</source>
        <translation>Сачувано дана: %1, већ у бази: %2, неуспело: %3.</translation>
    </message>
    <message>
        <source> Preuzimanje je otkazano; nije preuzeto dana: %1.</source>
        <translation> Преузимање је отказано; није преузето дана: %1.</translation>
    </message>
    <message>
        <source> Neuspeli dani: %1 i drugi (pogledajte opis).</source>
        <translation> Неуспели дани: %1 и други (погледајте опис).</translation>
    </message>
    <message>
        <source> Neuspeli dani: %1.</source>
        <translation> Неуспели дани: %1.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem datoteku %1: %2</source>
        <translation>Не могу да упишем датотеку %1: %2</translation>
    </message>
    <message>
        <source>CSV datoteke (*.csv)</source>
        <translation>CSV датотеке (*.csv)</translation>
    </message>
    <message>
        <source>Izaberite dan sa kursom.</source>
        <translation>Изаберите дан са курсом.</translation>
    </message>
    <message>
        <source>Iznos &quot;%1&quot; nije broj.</source>
        <translation>Износ &quot;%1&quot; није број.</translation>
    </message>
    <message>
        <source>Valuta %1 nema kurs za dan %2</source>
        <translation>Валута %1 нема курс за дан %2</translation>
    </message>
    <message>
        <source>Za dan %1 nema srednjeg kursa za preračunavanje.</source>
        <translation>За дан %1 нема средњег курса за прерачунавање.</translation>
    </message>
    <message>
        <source>= %1 %2 (srednji kurs na dan %3, izračunat)</source>
        <translation>= %1 %2 (средњи курс на дан %3, израчунат)</translation>
    </message>
    <message>
        <source>= %1 %2 (srednji kurs na dan %3)</source>
        <translation>= %1 %2 (средњи курс на дан %3)</translation>
    </message>
</context>
<context>
    <name>HistoryTableModel</name>
    <message>
        <source>Datum</source>
        <translation>Датум</translation>
    </message>
    <message>
        <source>Kupovni</source>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translation>Продајни</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Ne mogu da upišem podešavanja u datoteku %1.</source>
        <translation>Не могу да упишем подешавања у датотеку %1.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem podešavanja u datoteku %1: vrednost ključa %2 sadrži prelom reda.</source>
        <translation>Не могу да упишем подешавања у датотеку %1: вредност кључа %2 садржи прелом реда.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Upozorenje</source>
        <translation>Упозорење</translation>
    </message>
    <message>
        <source>Ne mogu da ostvarim konekciju ka bazi.
%1</source>
        <translation>Не могу да остварим конекцију ка бази.
%1</translation>
    </message>
    <message>
        <source>Tevrik Karvelin - Kurs Narodne banke Srbije</source>
        <translation>Теврик Карвелин - Курс Народне банке Србије</translation>
    </message>
    <message>
        <source>Kurs</source>
        <translation>Курс</translation>
    </message>
    <message>
        <source>Vesti B92</source>
        <translation>Вести Б92</translation>
    </message>
    <message>
        <source>Imenik Srbije</source>
        <translation>Именик Србије</translation>
    </message>
    <message>
        <source>Istorija kursa</source>
        <translation>Историја курса</translation>
    </message>
    <message>
        <source>O programu</source>
        <translation>О програму</translation>
    </message>
    <message>
        <source>Baza podataka (*.db)</source>
        <translation>База података (*.db)</translation>
    </message>
    <message>
        <source>Sve datoteke (*)</source>
        <translation>Све датотеке (*)</translation>
    </message>
    <message>
        <source>Datoteka ne postoji. Da li želite da napravite novu bazu?</source>
        <translation>Датотека не постоји. Да ли желите да направите нову базу?</translation>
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
    <name>RateHistory</name>
    <message>
        <source>Čitanje istorije kursa iz baze %1 nije uspelo: %2</source>
        <translation>Читање историје курса из базе %1 није успело: %2</translation>
    </message>
</context>
<context>
    <name>RateListDownload</name>
    <message>
        <source>Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije.</source>
        <translation>Није у реду НБС-ов сервер, молим вас покусајте поново касније.</translation>
    </message>
</context>
<context>
    <name>RateListImport</name>
    <message>
        <source>Greška u kursnoj listi, red %1, polje %2 (%3): &quot;%4&quot; %5.</source>
        <translation>Грешка у курсној листи, ред %1, поље %2 (%3): &quot;%4&quot; %5.</translation>
    </message>
    <message>
        <source>nije ceo broj</source>
        <translation>није цео број</translation>
    </message>
    <message>
        <source>nije broj</source>
        <translation>није број</translation>
    </message>
    <message>
        <source>je prevelik broj</source>
        <translation>је превелик број</translation>
    </message>
    <message>
        <source>Greška u kursnoj listi, red %1, polje %2: posle devetog zareza ne sme biti teksta.</source>
        <translation>Грешка у курсној листи, ред %1, поље %2: после деветог зареза не сме бити текста.</translation>
    </message>
    <message>
        <source>sadrži nulti znak (NUL)</source>
        <translation>садржи нулти знак (NUL)</translation>
    </message>
    <message>
        <source>nije ispravan datum</source>
        <translation>није исправан датум</translation>
    </message>
    <message>
        <source>Greška u kursnoj listi, red %1: %2</source>
        <translation>Грешка у курсној листи, ред %1: %2</translation>
    </message>
</context>
<context>
    <name>RatePeriodDownload</name>
    <message>
        <source>Period nije potpun: zadajte i početni i krajnji dan.</source>
        <translation>Период није потпун: задајте и почетни и крајњи дан.</translation>
    </message>
    <message>
        <source>Kraj perioda (%1) je pre njegovog početka (%2).</source>
        <translation>Крај периода (%1) је пре његовог почетка (%2).</translation>
    </message>
    <message>
        <source>Period od %1 do %2 je duži od %3 godina.</source>
        <translation>Период од %1 до %2 је дужи од %3 година.</translation>
    </message>
    <message>
        <source>Period od %1 do %2 zalazi u budućnost (danas je %3).</source>
        <translation>Период од %1 до %2 залази у будућност (данас је %3).</translation>
    </message>
    <message>
        <source>Preuzimanje perioda je već u toku.</source>
        <translation>Преузимање периода је већ у току.</translation>
    </message>
    <message>
        <source>Broj istovremenih zahteva mora biti od 1 do %1, a ne %2.</source>
        <translation>Број истовремених захтева мора бити од 1 до %1, а не %2.</translation>
    </message>
    <message>
        <source>Server %1 je preusmerio zahtev na %2; preusmerenje se ne prati.</source>
        <translation>Сервер %1 је преусмерио захтев на %2; преусмерење се не прати.</translation>
    </message>
    <message>
        <source>Server %1 je odgovorio greškom HTTP %2.</source>
        <translation>Сервер %1 је одговорио грешком HTTP %2.</translation>
    </message>
    <message>
        <source>Odgovor servera %1 je veći od dozvoljenog (najviše %2 MB).</source>
        <translation>Одговор сервера %1 је већи од дозвољеног (највише %2 МБ).</translation>
    </message>
    <message>
        <source>Server %1 je odbio vezu.</source>
        <translation>Сервер %1 је одбио везу.</translation>
    </message>
    <message>
        <source>Ne mogu da pronađem server %1.</source>
        <translation>Не могу да пронађем сервер %1.</translation>
    </message>
    <message>
        <source>Server %1 nije odgovorio na vreme.</source>
        <translation>Сервер %1 није одговорио на време.</translation>
    </message>
    <message>
        <source>Server %1 je prekinuo vezu pre kraja odgovora.</source>
        <translation>Сервер %1 је прекинуо везу пре краја одговора.</translation>
    </message>
    <message>
        <source>Greška u prenosu sa servera %1: %2</source>
        <translation>Грешка у преносу са сервера %1: %2</translation>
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
<context>
    <name>Settings</name>
    <message>
        <source>Ne mogu da napravim datoteku podešavanja %1.</source>
        <translation>Не могу да направим датотеку подешавања %1.</translation>
    </message>
</context>
<context>
    <name>SqlStatement</name>
    <message>
        <source>Greška baze podataka: %1</source>
        <translation>Грешка базе података: %1</translation>
    </message>
    <message>
        <source>Veza sa bazom podataka nije otvorena.</source>
        <translation>Веза са базом података није отворена.</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Preuzeto %1 %2 za %3</source>
        <translation>Преузето %1 %2 за %3</translation>
    </message>
    <message>
        <source>kurs</source>
        <translation>курс</translation>
    </message>
    <message>
        <source>kursa</source>
        <translation>курса</translation>
    </message>
    <message>
        <source>kurseva</source>
        <translation>курсева</translation>
    </message>
    <message>
        <source>Novih vesti: %1</source>
        <translation>Нових вести: %1</translation>
    </message>
    <message>
        <source>Sačuvano novih unosa: %1, pronađeno lokalno: %2</source>
        <translation>Сачувано нових уноса: %1, пронађено локално: %2</translation>
    </message>
</context>
<context>
    <name>WhitePagesForm</name>
    <message>
        <source>Znak „%1“ (U+%2) u polju „%3“ ne postoji u kodnoj strani 1250, pa pretraga nije poslata.</source>
        <translation>Знак „%1“ (U+%2) у пољу „%3“ не постоји у кодној страни 1250, па претрага није послата.</translation>
    </message>
</context>
</TS>

