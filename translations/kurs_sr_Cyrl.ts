<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE TS><TS version="2.1" language="sr_Cyrl_RS" sourcelanguage="sr_Latn_RS">
<context>
    <name>AboutPage</name>
    <message>
        <source>Autor:</source>
        <translatorcomment>preslovljeno 396925f0</translatorcomment>
        <translation>Аутор:</translation>
    </message>
    <message>
        <source>e-mail:</source>
        <translatorcomment>preslovljeno 3fc3f10e</translatorcomment>
        <translation>e-mail:</translation>
    </message>
    <message>
        <source>web:</source>
        <translatorcomment>preslovljeno 4bbd3e6f</translatorcomment>
        <translation>веб:</translation>
    </message>
    <message>
        <source>Forum gde možete postavljati pitanja,
davati predloge i prijavljivati greške:</source>
        <translatorcomment>preslovljeno 6ae9d188</translatorcomment>
        <translation>Форум где можете постављати питања,
давати предлоге и пријављивати грешке:</translation>
    </message>
    <message>
        <source>Karvelin Tevrik</source>
        <translatorcomment>preslovljeno 56628b99</translatorcomment>
        <translation>Карвелин Теврик</translation>
    </message>
    <message>
        <source>Verzija:</source>
        <translatorcomment>preslovljeno 6f8dc2fd</translatorcomment>
        <translation>Верзија:</translation>
    </message>
    <message>
        <source>Baza podataka:</source>
        <translatorcomment>preslovljeno 38c98f13</translatorcomment>
        <translation>База података:</translation>
    </message>
    <message>
        <source>Datoteka podešavanja:</source>
        <translatorcomment>preslovljeno 3bfccfda</translatorcomment>
        <translation>Датотека подешавања:</translation>
    </message>
</context>
<context>
    <name>Application</name>
    <message>
        <source>Karvelin Tevrik - Kurs deviza</source>
        <translatorcomment>preslovljeno efc8763d</translatorcomment>
        <translation>Карвелин Теврик - Курс девиза</translation>
    </message>
    <message>
        <source>Nepoznata greška</source>
        <translatorcomment>preslovljeno 18a14d2c</translatorcomment>
        <translation>Непозната грешка</translation>
    </message>
    <message>
        <source>Datoteka podešavanja %1 ne postoji.<byte value="xd"/>Da li želite da napravim novu, sa novom praznom bazom?</source>
        <translatorcomment>preslovljeno f61e2270</translatorcomment>
        <translation>Датотека подешавања %1 не постоји.<byte value="xd"/>Да ли желите да направим нову, са новом празном базом?</translation>
    </message>
</context>
<context>
    <name>ChartSizeDialog</name>
    <message>
        <source>Veličina grafikona</source>
        <translatorcomment>preslovljeno 415d8e6c</translatorcomment>
        <translation>Величина графикона</translation>
    </message>
    <message>
        <source> piksela</source>
        <translatorcomment>preslovljeno 93d8d1f6</translatorcomment>
        <translation> пиксела</translation>
    </message>
    <message>
        <source>U redu</source>
        <translatorcomment>preslovljeno 498aadf9</translatorcomment>
        <translation>У реду</translation>
    </message>
    <message>
        <source>Otkaži</source>
        <translatorcomment>preslovljeno 0bec2e93</translatorcomment>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Širina:</source>
        <translatorcomment>preslovljeno 517cfd65</translatorcomment>
        <translation>Ширина:</translation>
    </message>
    <message>
        <source>Visina:</source>
        <translatorcomment>preslovljeno 01d67ecb</translatorcomment>
        <translation>Висина:</translation>
    </message>
</context>
<context>
    <name>Column</name>
    <message>
        <source>Valuta</source>
        <translatorcomment>preslovljeno 5039efbb</translatorcomment>
        <translation>Валута</translation>
    </message>
    <message>
        <source>Naziv zemlje</source>
        <translatorcomment>preslovljeno 13354fed</translatorcomment>
        <translation>Назив земље</translation>
    </message>
    <message>
        <source>Oznaka</source>
        <translatorcomment>preslovljeno 25adb7fd</translatorcomment>
        <translation>Ознака</translation>
    </message>
    <message>
        <source>Važi za</source>
        <translatorcomment>preslovljeno 6d351a94</translatorcomment>
        <translation>Важи за</translation>
    </message>
    <message>
        <source>Kupovni</source>
        <translatorcomment>preslovljeno 1579592c</translatorcomment>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translatorcomment>preslovljeno 8d024167</translatorcomment>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translatorcomment>preslovljeno 8a4f628f</translatorcomment>
        <translation>Продајни</translation>
    </message>
    <message>
        <source>Ime</source>
        <translatorcomment>preslovljeno 02d9ca3c</translatorcomment>
        <translation>Име</translation>
    </message>
    <message>
        <source>Prezime</source>
        <translatorcomment>preslovljeno 7b43bacf</translatorcomment>
        <translation>Презиме</translation>
    </message>
    <message>
        <source>Broj telefona</source>
        <translatorcomment>preslovljeno 6197ed01</translatorcomment>
        <translation>Број телефона</translation>
    </message>
    <message>
        <source>Ulica</source>
        <translatorcomment>preslovljeno d0baaff9</translatorcomment>
        <translation>Улица</translation>
    </message>
    <message>
        <source>Broj</source>
        <translatorcomment>preslovljeno 0d0b0663</translatorcomment>
        <translation>Број</translation>
    </message>
    <message>
        <source>Grad</source>
        <translatorcomment>preslovljeno 6bc6492a</translatorcomment>
        <translation>Град</translation>
    </message>
    <message>
        <source>Naslov</source>
        <translatorcomment>preslovljeno cfec71f9</translatorcomment>
        <translation>Наслов</translation>
    </message>
</context>
<context>
    <name>DataModule</name>
    <message>
        <source>Veza sa bazom podataka nije otvorena.</source>
        <translatorcomment>preslovljeno 988f0722</translatorcomment>
        <translation>Веза са базом података није отворена.</translation>
    </message>
</context>
<context>
    <name>DatabaseConnection</name>
    <message>
        <source>server ne prihvata vezu (da li je pokrenut?).</source>
        <translatorcomment>preslovljeno bb13c4d7</translatorcomment>
        <translation>сервер не прихвата везу (да ли је покренут?).</translation>
    </message>
    <message>
        <source>ne mogu da pronađem server po imenu.</source>
        <translatorcomment>preslovljeno 03df8687</translatorcomment>
        <translation>не могу да пронађем сервер по имену.</translation>
    </message>
    <message>
        <source>server nije odgovorio na vreme.</source>
        <translatorcomment>preslovljeno a015890f</translatorcomment>
        <translation>сервер није одговорио на време.</translation>
    </message>
    <message>
        <source>server nije dostupan preko mreže.</source>
        <translatorcomment>preslovljeno f997d610</translatorcomment>
        <translation>сервер није доступан преко мреже.</translation>
    </message>
    <message>
        <source>server nije prihvatio korisničko ime ili lozinku.</source>
        <translatorcomment>preslovljeno 6108e82b</translatorcomment>
        <translation>сервер није прихватио корисничко име или лозинку.</translation>
    </message>
    <message>
        <source>server traži lozinku, a ona nije zadata.</source>
        <translatorcomment>preslovljeno d870b891</translatorcomment>
        <translation>сервер тражи лозинку, а она није задата.</translation>
    </message>
    <message>
        <source>server ne dozvoljava vezu sa ovog računara.</source>
        <translatorcomment>preslovljeno 2392651b</translatorcomment>
        <translation>сервер не дозвољава везу са овог рачунара.</translation>
    </message>
    <message>
        <source>korisnik ne postoji na serveru.</source>
        <translatorcomment>preslovljeno 34a3aa97</translatorcomment>
        <translation>корисник не постоји на серверу.</translation>
    </message>
    <message>
        <source>baza ne postoji na serveru.</source>
        <translatorcomment>preslovljeno e935af40</translatorcomment>
        <translation>база не постоји на серверу.</translation>
    </message>
    <message>
        <source>Putanja do baze podataka nije zadata.</source>
        <translatorcomment>preslovljeno 96f9feff</translatorcomment>
        <translation>Путања до базе података није задата.</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: to je folder.</source>
        <translatorcomment>preslovljeno 6beefbc7</translatorcomment>
        <translation>Не могу да отворим базу података %1: то је фолдер.</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: datoteka nije SQLite baza podataka.</source>
        <translatorcomment>preslovljeno d2cf319d</translatorcomment>
        <translation>Не могу да отворим базу података %1: датотека није SQLite база података.</translation>
    </message>
    <message>
        <source>Upravljački program za SQLite (QSQLITE) nije instaliran.</source>
        <translatorcomment>preslovljeno 1412541b</translatorcomment>
        <translation>Управљачки програм за SQLite (КСКЛИТЕ) није инсталиран.</translation>
    </message>
    <message>
        <source>Adresa baze podataka %1 nije ispravna.</source>
        <translatorcomment>preslovljeno 3cd942db</translatorcomment>
        <translation>Адреса базе података %1 није исправна.</translation>
    </message>
    <message>
        <source>Upravljački program za PostgreSQL (QPSQL) nije instaliran.</source>
        <translatorcomment>preslovljeno fba0c969</translatorcomment>
        <translation>Управљачки програм за PostgreSQL (КПСКЛ) није инсталиран.</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1.</source>
        <translatorcomment>preslovljeno df0b5062</translatorcomment>
        <translation>Не могу да отворим базу података %1.</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: %2</source>
        <translatorcomment>preslovljeno 6d7e7fa9</translatorcomment>
        <translation>Не могу да отворим базу података %1: %2</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: folder %2 ne postoji ili nije dostupan.</source>
        <translatorcomment>preslovljeno 80975a3e</translatorcomment>
        <translation>Не могу да отворим базу података %1: фолдер %2 не постоји или није доступан.</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: datoteka ne postoji.</source>
        <translatorcomment>preslovljeno 34c9eb52</translatorcomment>
        <translation>Не могу да отворим базу података %1: датотека не постоји.</translation>
    </message>
    <message>
        <source>Ne mogu da napravim folder %1 za bazu podataka.</source>
        <translatorcomment>preslovljeno 0ef585ad</translatorcomment>
        <translation>Не могу да направим фолдер %1 за базу података.</translation>
    </message>
    <message>
        <source>Ne mogu da napravim bazu podataka %1: nemam pravo upisa u folder %2.</source>
        <translatorcomment>preslovljeno 70185523</translatorcomment>
        <translation>Не могу да направим базу података %1: немам право уписа у фолдер %2.</translation>
    </message>
    <message>
        <source>Ne mogu da napravim bazu podataka %1.</source>
        <translatorcomment>preslovljeno 369a56ae</translatorcomment>
        <translation>Не могу да направим базу података %1.</translation>
    </message>
</context>
<context>
    <name>DatabaseError</name>
    <message>
        <source>disk je pun</source>
        <translatorcomment>preslovljeno 09a5460f</translatorcomment>
        <translation>диск је пун</translation>
    </message>
    <message>
        <source>baza je samo za čitanje</source>
        <translatorcomment>preslovljeno 7a95b208</translatorcomment>
        <translation>база је само за читање</translation>
    </message>
    <message>
        <source>nemate pravo upisa u bazu</source>
        <translatorcomment>preslovljeno 936135b6</translatorcomment>
        <translation>немате право уписа у базу</translation>
    </message>
    <message>
        <source>baza je predugo zauzeta drugim programom</source>
        <translatorcomment>preslovljeno 28151dcc</translatorcomment>
        <translation>база је предуго заузета другим програмом</translation>
    </message>
    <message>
        <source>datoteka baze je oštećena</source>
        <translatorcomment>preslovljeno b32a68b5</translatorcomment>
        <translation>датотека базе је оштећена</translation>
    </message>
    <message>
        <source>datoteka baze ne može da se otvori</source>
        <translatorcomment>preslovljeno 046e851d</translatorcomment>
        <translation>датотека базе не може да се отвори</translation>
    </message>
    <message>
        <source>disk je javio grešku pri čitanju ili upisu</source>
        <translatorcomment>preslovljeno 19be21ba</translatorcomment>
        <translation>диск је јавио грешку при читању или упису</translation>
    </message>
    <message>
        <source>veza sa serverom baze je prekinuta</source>
        <translatorcomment>preslovljeno 3a4c834f</translatorcomment>
        <translation>веза са сервером базе је прекинута</translation>
    </message>
    <message>
        <source>server je prekinuo naredbu koja je predugo trajala</source>
        <translatorcomment>preslovljeno f2d76bae</translatorcomment>
        <translation>сервер је прекинуо наредбу која је предуго трајала</translation>
    </message>
    <message>
        <source>Greška baze podataka %1: %2.</source>
        <translatorcomment>preslovljeno b9cc8ada</translatorcomment>
        <translation>Грешка базе података %1: %2.</translation>
    </message>
</context>
<context>
    <name>DatabaseFileDialog</name>
    <message>
        <source>Baza podataka (*.db)</source>
        <translatorcomment>preslovljeno fd73df4e</translatorcomment>
        <translation>База података (*.db)</translation>
    </message>
    <message>
        <source>Sve datoteke (*)</source>
        <translatorcomment>preslovljeno 6cc3534b</translatorcomment>
        <translation>Све датотеке (*)</translation>
    </message>
</context>
<context>
    <name>DatabaseSchema</name>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: napravljena je novijom verzijom programa (šema %2).</source>
        <translatorcomment>preslovljeno 4ee46530</translatorcomment>
        <translation>Не могу да отворим базу података %1: направљена је новијом верзијом програма (шема %2).</translation>
    </message>
    <message>
        <source> i još %1</source>
        <translatorcomment>preslovljeno 199ed278</translatorcomment>
        <translation> и још %1</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: to je baza drugog programa (tabele %2), pa u nju ništa ne upisujem.</source>
        <translatorcomment>preslovljeno 8e541a8e</translatorcomment>
        <translation>Не могу да отворим базу података %1: то је база другог програма (табеле %2), па у њу ништа не уписујем.</translation>
    </message>
    <message>
        <source>Greška baze podataka: %1</source>
        <translatorcomment>preslovljeno a8ab404b</translatorcomment>
        <translation>Грешка базе података: %1</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu podataka %1: %2</source>
        <translatorcomment>preslovljeno 6d7e7fa9</translatorcomment>
        <translation>Не могу да отворим базу података %1: %2</translation>
    </message>
</context>
<context>
    <name>DatabaseTransaction</name>
    <message>
        <source>Veza sa bazom podataka %1 nije otvorena.</source>
        <translatorcomment>preslovljeno 0d5168df</translatorcomment>
        <translation>Веза са базом података %1 није отворена.</translation>
    </message>
    <message>
        <source>Upis u bazu %1 ne može da počne: %2</source>
        <translatorcomment>preslovljeno 41a70b49</translatorcomment>
        <translation>Упис у базу %1 не може да почне: %2</translation>
    </message>
    <message>
        <source>Greška baze podataka %1: %2</source>
        <translatorcomment>preslovljeno c4924b3e</translatorcomment>
        <translation>Грешка базе података %1: %2</translation>
    </message>
    <message>
        <source>Upis u bazu %1 nije sačuvan, ništa od njega nije upisano: %2</source>
        <translatorcomment>preslovljeno ff831776</translatorcomment>
        <translation>Упис у базу %1 није сачуван, ништа од њега није уписано: %2</translation>
    </message>
</context>
<context>
    <name>DateDialog</name>
    <message>
        <source>Odaberite datum za koji želite kurs:</source>
        <translatorcomment>preslovljeno 3cb17999</translatorcomment>
        <translation>Одаберите датум за који желите курс:</translation>
    </message>
    <message>
        <source>Kliknite u redu da bi se podaci skinuli sa Interneta.</source>
        <translatorcomment>preslovljeno 57321496</translatorcomment>
        <translation>Кликните у реду да би се подаци скинули са Интернета.</translation>
    </message>
    <message>
        <source>U redu</source>
        <translatorcomment>preslovljeno 498aadf9</translatorcomment>
        <translation>У реду</translation>
    </message>
    <message>
        <source>Otkaži</source>
        <translatorcomment>preslovljeno 0bec2e93</translatorcomment>
        <translation>Откажи</translation>
    </message>
</context>
<context>
    <name>DirectoryPage</name>
    <message>
        <source>Mrežna grupa:</source>
        <translatorcomment>preslovljeno 53184625</translatorcomment>
        <translation>Мрежна група:</translation>
    </message>
    <message>
        <source>Lokalna pretraga u kojoj se č i ć poklapaju sa c, š sa s, ž sa z i đ sa dj</source>
        <translatorcomment>preslovljeno f2fc5b29</translatorcomment>
        <translation>Локална претрага у којој се ч и ћ поклапају са ц, ш са с, ж са з и ђ са дј</translation>
    </message>
    <message>
        <source>Bez kvačica</source>
        <translatorcomment>preslovljeno 41b92a4d</translatorcomment>
        <translation>Без квачица</translation>
    </message>
    <message>
        <source>Telefon:</source>
        <translatorcomment>preslovljeno 0e41c7c4</translatorcomment>
        <translation>Телефон:</translation>
    </message>
    <message>
        <source>Ime:</source>
        <translatorcomment>preslovljeno 2d624441</translatorcomment>
        <translation>Име:</translation>
    </message>
    <message>
        <source>Prezime:</source>
        <translatorcomment>preslovljeno c710ebd5</translatorcomment>
        <translation>Презиме:</translation>
    </message>
    <message>
        <source>Ulica:</source>
        <translatorcomment>preslovljeno 31be7ff9</translatorcomment>
        <translation>Улица:</translation>
    </message>
    <message>
        <source>Broj:</source>
        <translatorcomment>preslovljeno 540b1e6e</translatorcomment>
        <translation>Број:</translation>
    </message>
    <message>
        <source>Kreni pretragu preko Interneta</source>
        <translatorcomment>preslovljeno ed5cda42</translatorcomment>
        <translation>Крени претрагу преко Интернета</translation>
    </message>
    <message>
        <source>Kreni pretragu na lokalnom računaru</source>
        <translation>Претражи на локалном рачунару</translation>
    </message>
    <message>
        <source>Prikaži sve</source>
        <translatorcomment>preslovljeno 9e1df488</translatorcomment>
        <translation>Прикажи све</translation>
    </message>
    <message>
        <source>Zaustavlja pretragu posle strane koja upravo stiže; već sačuvane strane ostaju sačuvane</source>
        <translatorcomment>preslovljeno c5a8146e</translatorcomment>
        <translation>Зауставља претрагу после стране која управо стиже; већ сачуване стране остају сачуване</translation>
    </message>
    <message>
        <source>Otkaži</source>
        <translatorcomment>preslovljeno 0bec2e93</translatorcomment>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>strana %1 od %2</source>
        <translatorcomment>preslovljeno 2bc7b514</translatorcomment>
        <translation>страна %1 од %2</translation>
    </message>
    <message>
        <source>strana %1</source>
        <translatorcomment>preslovljeno 4323003a</translatorcomment>
        <translation>страна %1</translation>
    </message>
    <message>
        <source>Pretraga je otkazana posle strane %1 od %2. %3</source>
        <translatorcomment>preslovljeno b2fc3d6b</translatorcomment>
        <translation>Претрага је отказана после стране %1 од %2. %3</translation>
    </message>
</context>
<context>
    <name>DirectorySearchIndex</name>
    <message>
        <source>Greška baze podataka: %1</source>
        <translatorcomment>preslovljeno a8ab404b</translatorcomment>
        <translation>Грешка базе података: %1</translation>
    </message>
</context>
<context>
    <name>DirectoryStore</name>
    <message>
        <source>Provera da li imenik već sadrži unos „%1“ nije uspela: %2</source>
        <translatorcomment>preslovljeno a126beeb</translatorcomment>
        <translation>Провера да ли именик већ садржи унос „%1“ није успела: %2</translation>
    </message>
    <message>
        <source>Polje „%1“ sadrži znak NUL, a njega nijedan unos u imeniku ne sadrži; izbrišite ga pa pokrenite pretragu ponovo.</source>
        <translatorcomment>preslovljeno 0d2cab18</translatorcomment>
        <translation>Поље „%1“ садржи знак NUL, а њега ниједан унос у именику не садржи; избришите га па покрените претрагу поново.</translation>
    </message>
    <message>
        <source>Greška baze podataka pri čitanju imenika: %1</source>
        <translatorcomment>preslovljeno 4722694f</translatorcomment>
        <translation>Грешка базе података при читању именика: %1</translation>
    </message>
    <message>
        <source>Ne mogu da upišem unos „%1“ u imenik: %2</source>
        <translatorcomment>preslovljeno f6ac80ee</translatorcomment>
        <translation>Не могу да упишем унос „%1“ у именик: %2</translation>
    </message>
    <message>
        <source>baza je odbila upis</source>
        <translatorcomment>preslovljeno 96700a34</translatorcomment>
        <translation>база је одбила упис</translation>
    </message>
    <message>
        <source>Ne mogu da upišem unos „%1“ u imenik u bazi %2: %3.</source>
        <translatorcomment>preslovljeno a73b97bd</translatorcomment>
        <translation>Не могу да упишем унос „%1“ у именик у бази %2: %3.</translation>
    </message>
</context>
<context>
    <name>DocumentPrinter</name>
    <message>
        <source>Ne mogu da upišem datoteku %1.</source>
        <translatorcomment>preslovljeno c5831781</translatorcomment>
        <translation>Не могу да упишем датотеку %1.</translation>
    </message>
</context>
<context>
    <name>FileProblem</name>
    <message>
        <source>to je fascikla, a ne datoteka</source>
        <translatorcomment>preslovljeno de9c6f76</translatorcomment>
        <translation>то је фасцикла, а не датотека</translation>
    </message>
    <message>
        <source>datoteka ne postoji</source>
        <translatorcomment>preslovljeno 97ced995</translatorcomment>
        <translation>датотека не постоји</translation>
    </message>
    <message>
        <source>pristup nije dozvoljen</source>
        <translatorcomment>preslovljeno 7c49959d</translatorcomment>
        <translation>приступ није дозвољен</translation>
    </message>
    <message>
        <source>fascikla %1 ne postoji</source>
        <translatorcomment>preslovljeno e48f15b6</translatorcomment>
        <translation>фасцикла %1 не постоји</translation>
    </message>
    <message>
        <source>deo putanje nije fascikla</source>
        <translatorcomment>preslovljeno a16228fa</translatorcomment>
        <translation>део путање није фасцикла</translation>
    </message>
    <message>
        <source>nema dovoljno mesta na disku ili drugih sredstava sistema</source>
        <translatorcomment>preslovljeno 0e262228</translatorcomment>
        <translation>нема довољно места на диску или других средстава система</translation>
    </message>
    <message>
        <source>greška pri čitanju sa diska</source>
        <translatorcomment>preslovljeno 6aa869f1</translatorcomment>
        <translation>грешка при читању са диска</translation>
    </message>
    <message>
        <source>greška pri upisu na disk</source>
        <translatorcomment>preslovljeno 117cb4a7</translatorcomment>
        <translation>грешка при упису на диск</translation>
    </message>
    <message>
        <source>isteklo je vreme čekanja</source>
        <translatorcomment>preslovljeno 37491f6d</translatorcomment>
        <translation>истекло је време чекања</translation>
    </message>
    <message>
        <source>nepoznat razlog</source>
        <translatorcomment>preslovljeno fef5465e</translatorcomment>
        <translation>непознат разлог</translation>
    </message>
    <message>
        <source>greška sistema (%1)</source>
        <translatorcomment>preslovljeno 7b14bbd1</translatorcomment>
        <translation>грешка система (%1)</translation>
    </message>
    <message>
        <source>Ne mogu da pročitam datoteku %1: %2.</source>
        <translatorcomment>preslovljeno dc3664ba</translatorcomment>
        <translation>Не могу да прочитам датотеку %1: %2.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem datoteku %1: %2.</source>
        <translatorcomment>preslovljeno e28b7ab5</translatorcomment>
        <translation>Не могу да упишем датотеку %1: %2.</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>Kupovni</source>
        <translatorcomment>preslovljeno 1579592c</translatorcomment>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translatorcomment>preslovljeno 8d024167</translatorcomment>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translatorcomment>preslovljeno 8a4f628f</translatorcomment>
        <translation>Продајни</translation>
    </message>
    <message>
        <source>Za izabranu valutu i period nema sačuvanih kurseva.</source>
        <translatorcomment>preslovljeno ea19a1a1</translatorcomment>
        <translation>За изабрану валуту и период нема сачуваних курсева.</translation>
    </message>
    <message>
        <source>%1, kurs za jednu jedinicu (din.)</source>
        <translatorcomment>preslovljeno 2196763d</translatorcomment>
        <translation>%1, курс за једну јединицу (дин.)</translation>
    </message>
</context>
<context>
    <name>HistoryChartView</name>
    <message>
        <source>Kupovni</source>
        <translatorcomment>preslovljeno 1579592c</translatorcomment>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translatorcomment>preslovljeno 8d024167</translatorcomment>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translatorcomment>preslovljeno 8a4f628f</translatorcomment>
        <translation>Продајни</translation>
    </message>
    <message>
        <source>Za izabranu valutu i period nema sačuvanih kurseva.</source>
        <translatorcomment>preslovljeno ea19a1a1</translatorcomment>
        <translation>За изабрану валуту и период нема сачуваних курсева.</translation>
    </message>
    <message>
        <source>%1
Kupovni: %2
Srednji: %3 (izračunat)
Prodajni: %4</source>
        <translatorcomment>preslovljeno 8c6a3013</translatorcomment>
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
        <translatorcomment>preslovljeno cdbf036a</translatorcomment>
        <translation>%1
Куповни: %2
Средњи: %3
Продајни: %4</translation>
    </message>
    <message>
        <source>jan</source>
        <translatorcomment>preslovljeno f733d20c</translatorcomment>
        <translation>јан</translation>
    </message>
    <message>
        <source>feb</source>
        <translatorcomment>preslovljeno e6bbe480</translatorcomment>
        <translation>феб</translation>
    </message>
    <message>
        <source>mar</source>
        <translatorcomment>preslovljeno 12ada987</translatorcomment>
        <translation>мар</translation>
    </message>
    <message>
        <source>apr</source>
        <translatorcomment>preslovljeno 4a6f3d04</translatorcomment>
        <translation>апр</translation>
    </message>
    <message>
        <source>maj</source>
        <translatorcomment>preslovljeno b1a70b89</translatorcomment>
        <translation>мај</translation>
    </message>
    <message>
        <source>jun</source>
        <translatorcomment>preslovljeno d9804a47</translatorcomment>
        <translation>јун</translation>
    </message>
    <message>
        <source>jul</source>
        <translatorcomment>preslovljeno 8664804b</translatorcomment>
        <translation>јул</translation>
    </message>
    <message>
        <source>avg</source>
        <translatorcomment>preslovljeno 287393f9</translatorcomment>
        <translation>авг</translation>
    </message>
    <message>
        <source>sep</source>
        <translatorcomment>preslovljeno f2faaa54</translatorcomment>
        <translation>сеп</translation>
    </message>
    <message>
        <source>okt</source>
        <translatorcomment>preslovljeno ec2099a5</translatorcomment>
        <translation>окт</translation>
    </message>
    <message>
        <source>nov</source>
        <translatorcomment>preslovljeno 1e9b297e</translatorcomment>
        <translation>нов</translation>
    </message>
    <message>
        <source>dec</source>
        <translatorcomment>preslovljeno f5f5a1d5</translatorcomment>
        <translation>дец</translation>
    </message>
    <message>
        <source>%1 %2.</source>
        <translatorcomment>preslovljeno 1149244c</translatorcomment>
        <translation>%1 %2.</translation>
    </message>
</context>
<context>
    <name>HistoryPage</name>
    <message>
        <source>1 mesec</source>
        <translatorcomment>preslovljeno b19e9ade</translatorcomment>
        <translation>1 месец</translation>
    </message>
    <message>
        <source>3 meseca</source>
        <translatorcomment>preslovljeno df1f69a2</translatorcomment>
        <translation>3 месеца</translation>
    </message>
    <message>
        <source>1 godina</source>
        <translatorcomment>preslovljeno f1d1a973</translatorcomment>
        <translation>1 година</translation>
    </message>
    <message>
        <source>5 godina</source>
        <translatorcomment>preslovljeno e5f7654f</translatorcomment>
        <translation>5 година</translation>
    </message>
    <message>
        <source>sve</source>
        <translatorcomment>preslovljeno c3d23ac9</translatorcomment>
        <translation>све</translation>
    </message>
    <message>
        <source>Poništi uvećanje</source>
        <translatorcomment>preslovljeno 9a25dfa0</translatorcomment>
        <translation>Поништи увећање</translation>
    </message>
    <message>
        <source>Prevucite mišem preko grafikona da ga uvećate; ovo dugme vraća ceo period</source>
        <translatorcomment>preslovljeno 14db1ca0</translatorcomment>
        <translation>Превуците мишем преко графикона да га увећате; ово дугме враћа цео период</translation>
    </message>
    <message>
        <source>Valuta:</source>
        <translatorcomment>preslovljeno 25bf4b2e</translatorcomment>
        <translation>Валута:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translatorcomment>preslovljeno 546b5dda</translatorcomment>
        <translation>Период:</translation>
    </message>
    <message>
        <source>od</source>
        <translatorcomment>preslovljeno b30111da</translatorcomment>
        <translation>од</translation>
    </message>
    <message>
        <source>do</source>
        <translatorcomment>preslovljeno 7618b019</translatorcomment>
        <translation>до</translation>
    </message>
    <message>
        <source>Preuzmi period</source>
        <translatorcomment>preslovljeno 886e002f</translatorcomment>
        <translation>Преузми период</translation>
    </message>
    <message>
        <source>Preuzima kursne liste NBS-a za svaki radni dan izabranog perioda</source>
        <translatorcomment>preslovljeno 5406cbe8</translatorcomment>
        <translation>Преузима курсне листе НБС-а за сваки радни дан изабраног периода</translation>
    </message>
    <message>
        <source>dan %v od %m</source>
        <translatorcomment>preslovljeno 8e34887a</translatorcomment>
        <translation>дан %v од %m</translation>
    </message>
    <message>
        <source>Otkaži</source>
        <translatorcomment>preslovljeno 0bec2e93</translatorcomment>
        <translation>Откажи</translation>
    </message>
    <message>
        <source>Izvezi CSV</source>
        <translatorcomment>preslovljeno 11539694</translatorcomment>
        <translation>Извези CSV</translation>
    </message>
    <message>
        <source>Upisuje prikazane kurseve u CSV datoteku za tabelarne programe</source>
        <translatorcomment>preslovljeno d36887b7</translatorcomment>
        <translation>Уписује приказане курсеве у CSV датотеку за табеларне програме</translation>
    </message>
    <message>
        <source>Preračunaj:</source>
        <translatorcomment>preslovljeno dcfcb1a0</translatorcomment>
        <translation>Прерачунај:</translation>
    </message>
    <message>
        <source>u</source>
        <translatorcomment>preslovljeno d944cde8</translatorcomment>
        <translation>у</translation>
    </message>
    <message>
        <source>%1, kurs za jednu jedinicu (din.)</source>
        <translatorcomment>preslovljeno 2196763d</translatorcomment>
        <translation>%1, курс за једну јединицу (дин.)</translation>
    </message>
    <message>
        <source>Sačuvano dana: %1, već u bazi: %2, neuspelo: %3.</source>
        <translatorcomment>preslovljeno 9756aeca</translatorcomment>
        <translation>Сачувано дана: %1, већ у бази: %2, неуспело: %3.</translation>
    </message>
    <message>
        <source> Preuzimanje je otkazano; nije preuzeto dana: %1.</source>
        <translatorcomment>preslovljeno d5fabaff</translatorcomment>
        <translation> Преузимање је отказано; није преузето дана: %1.</translation>
    </message>
    <message>
        <source> Neuspeli dani: %1 i drugi (pogledajte opis).</source>
        <translatorcomment>preslovljeno 51b5ec90</translatorcomment>
        <translation> Неуспели дани: %1 и други (погледајте опис).</translation>
    </message>
    <message>
        <source> Neuspeli dani: %1.</source>
        <translatorcomment>preslovljeno 935d61ce</translatorcomment>
        <translation> Неуспели дани: %1.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem datoteku %1: %2</source>
        <translatorcomment>preslovljeno 0846fc0a</translatorcomment>
        <translation>Не могу да упишем датотеку %1: %2</translation>
    </message>
    <message>
        <source>CSV datoteke (*.csv)</source>
        <translatorcomment>preslovljeno 58d92e2e</translatorcomment>
        <translation>CSV датотеке (*.csv)</translation>
    </message>
    <message>
        <source>Izaberite dan sa kursom.</source>
        <translatorcomment>preslovljeno 7b41d17b</translatorcomment>
        <translation>Изаберите дан са курсом.</translation>
    </message>
    <message>
        <source>Iznos &quot;%1&quot; nije broj.</source>
        <translatorcomment>preslovljeno 7f9c4186</translatorcomment>
        <translation>Износ &quot;%1&quot; није број.</translation>
    </message>
    <message>
        <source>Valuta %1 nema kurs za dan %2</source>
        <translatorcomment>preslovljeno 51548488</translatorcomment>
        <translation>Валута %1 нема курс за дан %2</translation>
    </message>
    <message>
        <source>Za dan %1 nema srednjeg kursa za preračunavanje.</source>
        <translatorcomment>preslovljeno badd8ce1</translatorcomment>
        <translation>За дан %1 нема средњег курса за прерачунавање.</translation>
    </message>
    <message>
        <source>= %1 %2 (srednji kurs na dan %3, izračunat)</source>
        <translatorcomment>preslovljeno a7a96450</translatorcomment>
        <translation>= %1 %2 (средњи курс на дан %3, израчунат)</translation>
    </message>
    <message>
        <source>= %1 %2 (srednji kurs na dan %3)</source>
        <translatorcomment>preslovljeno b32f693a</translatorcomment>
        <translation>= %1 %2 (средњи курс на дан %3)</translation>
    </message>
    <message>
        <source> Preuzimanje je zaustavljeno; nije preuzeto dana: %1.</source>
        <translatorcomment>preslovljeno 47c6b08c</translatorcomment>
        <translation> Преузимање је заустављено; није преузето дана: %1.</translation>
    </message>
    <message>
        <source>6 meseci</source>
        <translatorcomment>preslovljeno 24b9ca80</translatorcomment>
        <translation>6 месеци</translation>
    </message>
    <message>
        <source>2 godine</source>
        <translatorcomment>preslovljeno c6bca2b8</translatorcomment>
        <translation>2 године</translation>
    </message>
    <message>
        <source>prilagođen</source>
        <translatorcomment>preslovljeno ebc92384</translatorcomment>
        <translation>прилагођен</translation>
    </message>
    <message>
        <source>Izbor perioda popunjava datume; izmenjen datum daje prilagođen period</source>
        <translatorcomment>preslovljeno 580f37a1</translatorcomment>
        <translation>Избор периода попуњава датуме; измењен датум даје прилагођен период</translation>
    </message>
    <message>
        <source>Sačuvaj grafikon…</source>
        <translatorcomment>preslovljeno 942efeb9</translatorcomment>
        <translation>Сачувај графикон…</translation>
    </message>
    <message>
        <source>Čuva grafikon kao PNG sliku ili SVG crtež izabrane veličine</source>
        <translatorcomment>preslovljeno e00ff2d4</translatorcomment>
        <translation>Чува графикон као PNG слику или SVG цртеж изабране величине</translation>
    </message>
    <message>
        <source>Štampaj…</source>
        <translatorcomment>preslovljeno 8edf3146</translatorcomment>
        <translation>Штампај…</translation>
    </message>
    <message>
        <source>Štampa grafikon i tabelu ili ih čuva kao PDF</source>
        <translatorcomment>preslovljeno 4d6d46bf</translatorcomment>
        <translation>Штампа графикон и табелу или их чува као PDF</translation>
    </message>
    <message>
        <source>PNG slika (*.png)</source>
        <translatorcomment>preslovljeno 06a13b90</translatorcomment>
        <translation>PNG слика (*.png)</translation>
    </message>
    <message>
        <source>SVG crtež (*.svg)</source>
        <translatorcomment>preslovljeno ef168ac5</translatorcomment>
        <translation>SVG цртеж (*.svg)</translation>
    </message>
    <message>
        <source>Sačuvaj grafikon</source>
        <translatorcomment>preslovljeno 0879d47b</translatorcomment>
        <translation>Сачувај графикон</translation>
    </message>
</context>
<context>
    <name>HistoryTableModel</name>
    <message>
        <source>Datum</source>
        <translatorcomment>preslovljeno 689e4f37</translatorcomment>
        <translation>Датум</translation>
    </message>
    <message>
        <source>Kupovni</source>
        <translatorcomment>preslovljeno 1579592c</translatorcomment>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translatorcomment>preslovljeno 8d024167</translatorcomment>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translatorcomment>preslovljeno 8a4f628f</translatorcomment>
        <translation>Продајни</translation>
    </message>
</context>
<context>
    <name>IniFile</name>
    <message>
        <source>Ne mogu da upišem podešavanja u datoteku %1: vrednost ključa %2 sadrži prelom reda.</source>
        <translatorcomment>preslovljeno e377f83f</translatorcomment>
        <translation>Не могу да упишем подешавања у датотеку %1: вредност кључа %2 садржи прелом реда.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem podešavanja u datoteku %1: datoteku zaključava drugi program (%2).</source>
        <translatorcomment>preslovljeno 82274032</translatorcomment>
        <translation>Не могу да упишем подешавања у датотеку %1: датотеку закључава други програм (%2).</translation>
    </message>
    <message>
        <source>Ne mogu da upišem podešavanja u datoteku %1: %2.</source>
        <translatorcomment>preslovljeno 660423e5</translatorcomment>
        <translation>Не могу да упишем подешавања у датотеку %1: %2.</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Upozorenje</source>
        <translatorcomment>preslovljeno fcd29e84</translatorcomment>
        <translation>Упозорење</translation>
    </message>
    <message>
        <source>Ne mogu da ostvarim konekciju ka bazi.
%1</source>
        <translatorcomment>preslovljeno 760f1b23</translatorcomment>
        <translation>Не могу да остварим конекцију ка бази.
%1</translation>
    </message>
    <message>
        <source>Tevrik Karvelin - Kurs Narodne banke Srbije</source>
        <translatorcomment>preslovljeno 17a506a9</translatorcomment>
        <translation>Теврик Карвелин - Курс Народне банке Србије</translation>
    </message>
    <message>
        <source>Kurs</source>
        <translatorcomment>preslovljeno c704bcd2</translatorcomment>
        <translation>Курс</translation>
    </message>
    <message>
        <source>Vesti B92</source>
        <translatorcomment>preslovljeno d41978ce</translatorcomment>
        <translation>Вести Б92</translation>
    </message>
    <message>
        <source>Imenik Srbije</source>
        <translatorcomment>preslovljeno 300a09ac</translatorcomment>
        <translation>Именик Србије</translation>
    </message>
    <message>
        <source>Istorija kursa</source>
        <translatorcomment>preslovljeno a541c652</translatorcomment>
        <translation>Историја курса</translation>
    </message>
    <message>
        <source>O programu</source>
        <translatorcomment>preslovljeno af25175f</translatorcomment>
        <translation>О програму</translation>
    </message>
    <message>
        <source>Datoteka ne postoji. Da li želite da napravite novu bazu?</source>
        <translatorcomment>preslovljeno 07a32552</translatorcomment>
        <translation>Датотека не постоји. Да ли желите да направите нову базу?</translation>
    </message>
    <message>
        <source>Vesti B92 (%1)</source>
        <translatorcomment>preslovljeno 70bb016d</translatorcomment>
        <translation>Вести Б92 (%1)</translation>
    </message>
</context>
<context>
    <name>MessageDialog</name>
    <message>
        <source>Upozorenje</source>
        <translatorcomment>preslovljeno fcd29e84</translatorcomment>
        <translation>Упозорење</translation>
    </message>
    <message>
        <source>Greška</source>
        <translatorcomment>preslovljeno e0baf320</translatorcomment>
        <translation>Грешка</translation>
    </message>
    <message>
        <source>Obaveštenje</source>
        <translatorcomment>preslovljeno 61670833</translatorcomment>
        <translation>Обавештење</translation>
    </message>
    <message>
        <source>Pitanje</source>
        <translatorcomment>preslovljeno 11e74792</translatorcomment>
        <translation>Питање</translation>
    </message>
    <message>
        <source>&amp;Da</source>
        <translatorcomment>preslovljeno 8202abc1</translatorcomment>
        <translation>&amp;Да</translation>
    </message>
    <message>
        <source>&amp;Ne</source>
        <translatorcomment>preslovljeno 9e1acce5</translatorcomment>
        <translation>&amp;Не</translation>
    </message>
    <message>
        <source>&amp;U redu</source>
        <translatorcomment>preslovljeno 3ed16ae3</translatorcomment>
        <translation>&amp;У реду</translation>
    </message>
    <message>
        <source>&amp;Odustani</source>
        <translatorcomment>preslovljeno 8c3b0b14</translatorcomment>
        <translation>&amp;Одустани</translation>
    </message>
    <message>
        <source>Pre&amp;kini</source>
        <translatorcomment>preslovljeno 7c4907ac</translatorcomment>
        <translation>Пре&amp;кини</translation>
    </message>
    <message>
        <source>Pono&amp;vi</source>
        <translatorcomment>preslovljeno cdaf198d</translatorcomment>
        <translation>Поно&amp;ви</translation>
    </message>
    <message>
        <source>&amp;Ignoriši</source>
        <translatorcomment>preslovljeno f10e63c2</translatorcomment>
        <translation>&amp;Игнориши</translation>
    </message>
    <message>
        <source>Uve&amp;k</source>
        <translatorcomment>preslovljeno 8f39f82e</translatorcomment>
        <translation>Уве&amp;к</translation>
    </message>
    <message>
        <source>Uvek N&amp;e</source>
        <translatorcomment>preslovljeno c774e459</translatorcomment>
        <translation>Увек Н&amp;е</translation>
    </message>
    <message>
        <source>Uvek D&amp;a</source>
        <translatorcomment>preslovljeno 47d93c0b</translatorcomment>
        <translation>Увек Д&amp;а</translation>
    </message>
    <message>
        <source>&amp;Pomoć</source>
        <translatorcomment>preslovljeno 3d4ce96f</translatorcomment>
        <translation>&amp;Помоћ</translation>
    </message>
</context>
<context>
    <name>MiddleRate</name>
    <message>
        <source>izračunat kao (kupovni + prodajni) / 2</source>
        <translatorcomment>preslovljeno decd13d6</translatorcomment>
        <translation>израчунат као (куповни + продајни) / 2</translation>
    </message>
</context>
<context>
    <name>NetworkErrors</name>
    <message>
        <source>Adresa %1 nije ispravna web adresa.</source>
        <translatorcomment>preslovljeno 608d766c</translatorcomment>
        <translation>Адреса %1 није исправна веб адреса.</translation>
    </message>
    <message>
        <source>Bezbedna veza sa serverom %1 nije moguća: na računaru nema podrške za TLS.</source>
        <translatorcomment>preslovljeno 73d2ebf2</translatorcomment>
        <translation>Безбедна веза са сервером %1 није могућа: на рачунару нема подршке за TLS.</translation>
    </message>
    <message>
        <source>Prenos sa servera %1 je prekinut.</source>
        <translatorcomment>preslovljeno 7081fef4</translatorcomment>
        <translation>Пренос са сервера %1 је прекинут.</translation>
    </message>
    <message>
        <source>Server %1 nije odgovorio na vreme.</source>
        <translatorcomment>preslovljeno cafed47a</translatorcomment>
        <translation>Сервер %1 није одговорио на време.</translation>
    </message>
    <message>
        <source>Server %1 nije poslao ceo odgovor na vreme.</source>
        <translatorcomment>preslovljeno 75ea65a7</translatorcomment>
        <translation>Сервер %1 није послао цео одговор на време.</translation>
    </message>
    <message>
        <source>Server %1 je odbio vezu.</source>
        <translatorcomment>preslovljeno 5a4be345</translatorcomment>
        <translation>Сервер %1 је одбио везу.</translation>
    </message>
    <message>
        <source>Ne mogu da pronađem server %1.</source>
        <translatorcomment>preslovljeno ed864aaa</translatorcomment>
        <translation>Не могу да пронађем сервер %1.</translation>
    </message>
    <message>
        <source>Veza sa serverom %1 je prekinuta greškom na mreži.</source>
        <translatorcomment>preslovljeno cabb02cf</translatorcomment>
        <translation>Веза са сервером %1 је прекинута грешком на мрежи.</translation>
    </message>
    <message>
        <source>Server %1 je prekinuo vezu bez odgovora.</source>
        <translatorcomment>preslovljeno 2fd093f6</translatorcomment>
        <translation>Сервер %1 је прекинуо везу без одговора.</translation>
    </message>
    <message>
        <source>Server %1 je prekinuo vezu pre kraja odgovora.</source>
        <translatorcomment>preslovljeno 829e0d97</translatorcomment>
        <translation>Сервер %1 је прекинуо везу пре краја одговора.</translation>
    </message>
    <message>
        <source>Server %1 nije poslao ispravan HTTP odgovor.</source>
        <translatorcomment>preslovljeno 6676b231</translatorcomment>
        <translation>Сервер %1 није послао исправан HTTP одговор.</translation>
    </message>
    <message>
        <source>Server %1 je poslao preveliko zaglavlje odgovora.</source>
        <translatorcomment>preslovljeno 7c744ede</translatorcomment>
        <translation>Сервер %1 је послао превелико заглавље одговора.</translation>
    </message>
    <message>
        <source>%1 MB</source>
        <translatorcomment>preslovljeno d0c5dba2</translatorcomment>
        <translation>%1 МБ</translation>
    </message>
    <message>
        <source>%1 bajtova</source>
        <translatorcomment>preslovljeno 3ef64adc</translatorcomment>
        <translation>%1 бајтова</translation>
    </message>
    <message>
        <source>Odgovor servera %1 je veći od dozvoljenog (najviše %2).</source>
        <translatorcomment>preslovljeno 2a491838</translatorcomment>
        <translation>Одговор сервера %1 је већи од дозвољеног (највише %2).</translation>
    </message>
    <message>
        <source>Odgovor servera %1 je veći od dozvoljenog (najviše %2, podešavanje %3).</source>
        <translatorcomment>preslovljeno ad002158</translatorcomment>
        <translation>Одговор сервера %1 је већи од дозвољеног (највише %2, подешавање %3).</translation>
    </message>
    <message>
        <source>Server %1 je poslao odgovor u kodiranju „%2“, koje program ne čita.</source>
        <translatorcomment>preslovljeno fbe0cc38</translatorcomment>
        <translation>Сервер %1 је послао одговор у кодирању „%2“, које програм не чита.</translation>
    </message>
    <message>
        <source>Server %1 je odgovorio greškom HTTP %2.</source>
        <translatorcomment>preslovljeno 92cc887e</translatorcomment>
        <translation>Сервер %1 је одговорио грешком HTTP %2.</translation>
    </message>
    <message>
        <source>Server %1 je preusmerio zahtev na drugu adresu; preusmerenje se ne prati.</source>
        <translatorcomment>preslovljeno eba73369</translatorcomment>
        <translation>Сервер %1 је преусмерио захтев на другу адресу; преусмерење се не прати.</translation>
    </message>
    <message>
        <source>Server %1 je preusmerio zahtev na server %2; preusmerenje se ne prati.</source>
        <translatorcomment>preslovljeno d596fcee</translatorcomment>
        <translation>Сервер %1 је преусмерио захтев на сервер %2; преусмерење се не прати.</translation>
    </message>
    <message>
        <source>Bezbedna veza sa serverom %1 nije uspostavljena: %2.</source>
        <translatorcomment>preslovljeno 0e6c4a7c</translatorcomment>
        <translation>Безбедна веза са сервером %1 није успостављена: %2.</translation>
    </message>
    <message>
        <source>Bezbedna veza sa serverom %1 nije uspostavljena.</source>
        <translatorcomment>preslovljeno 307e2c75</translatorcomment>
        <translation>Безбедна веза са сервером %1 није успостављена.</translation>
    </message>
    <message>
        <source>sertifikat je samopotpisan</source>
        <translatorcomment>preslovljeno c8588a76</translatorcomment>
        <translation>сертификат је самопотписан</translation>
    </message>
    <message>
        <source>sertifikat je istekao</source>
        <translatorcomment>preslovljeno 94864a8d</translatorcomment>
        <translation>сертификат је истекао</translation>
    </message>
    <message>
        <source>sertifikat još ne važi</source>
        <translatorcomment>preslovljeno de058944</translatorcomment>
        <translation>сертификат још не важи</translation>
    </message>
    <message>
        <source>sertifikat je izdat za drugo ime</source>
        <translatorcomment>preslovljeno 799e6d64</translatorcomment>
        <translation>сертификат је издат за друго име</translation>
    </message>
    <message>
        <source>izdavalac sertifikata nije poznat</source>
        <translatorcomment>preslovljeno 0362a143</translatorcomment>
        <translation>издавалац сертификата није познат</translation>
    </message>
    <message>
        <source>sertifikat je opozvan</source>
        <translatorcomment>preslovljeno 90a3ff2b</translatorcomment>
        <translation>сертификат је опозван</translation>
    </message>
    <message>
        <source>sertifikat nije ispravan</source>
        <translatorcomment>preslovljeno 4c6985ca</translatorcomment>
        <translation>сертификат није исправан</translation>
    </message>
    <message>
        <source>Proksi server %1 je odbio vezu.</source>
        <translatorcomment>preslovljeno d5edb90d</translatorcomment>
        <translation>Прокси сервер %1 је одбио везу.</translation>
    </message>
    <message>
        <source>Ne mogu da pronađem proksi server %1.</source>
        <translatorcomment>preslovljeno dd07725a</translatorcomment>
        <translation>Не могу да пронађем прокси сервер %1.</translation>
    </message>
    <message>
        <source>Proksi server %1 traži prijavu (HTTP 407).</source>
        <translatorcomment>preslovljeno 04a8ff68</translatorcomment>
        <translation>Прокси сервер %1 тражи пријаву (HTTP 407).</translation>
    </message>
    <message>
        <source>Proksi server %1 nije odgovorio na vreme.</source>
        <translatorcomment>preslovljeno d5e2a0a4</translatorcomment>
        <translation>Прокси сервер %1 није одговорио на време.</translation>
    </message>
    <message>
        <source>Proksi server %1 je prekinuo vezu.</source>
        <translatorcomment>preslovljeno 5423cee0</translatorcomment>
        <translation>Прокси сервер %1 је прекинуо везу.</translation>
    </message>
    <message>
        <source>Proksi server %1 nije poslao ispravan HTTP odgovor.</source>
        <translatorcomment>preslovljeno effc984b</translatorcomment>
        <translation>Прокси сервер %1 није послао исправан HTTP одговор.</translation>
    </message>
    <message>
        <source>Proksi server %1 nije otvorio vezu sa serverom %2 (HTTP %3).</source>
        <translatorcomment>preslovljeno cb29c045</translatorcomment>
        <translation>Прокси сервер %1 није отворио везу са сервером %2 (HTTP %3).</translation>
    </message>
    <message>
        <source>Podešavanje %1 u datoteci %2 nije adresa proksi servera (http://server:port) niti „bez“.</source>
        <translatorcomment>preslovljeno 2ee92d5d</translatorcomment>
        <translation>Подешавање %1 у датотеци %2 није адреса прокси сервера (http://server:port) нити „без“.</translation>
    </message>
    <message>
        <source>Datoteka sertifikata %1 (podešavanje %2) ne može da se pročita.</source>
        <translatorcomment>preslovljeno e295596f</translatorcomment>
        <translation>Датотека сертификата %1 (подешавање %2) не може да се прочита.</translation>
    </message>
    <message>
        <source>Datoteka sertifikata %1 (podešavanje %2) ne sadrži nijedan ispravan PEM sertifikat.</source>
        <translatorcomment>preslovljeno 6add9140</translatorcomment>
        <translation>Датотека сертификата %1 (подешавање %2) не садржи ниједан исправан PEM сертификат.</translation>
    </message>
</context>
<context>
    <name>NetworkGroupTable</name>
    <message>
        <source>Beograd 011</source>
        <translatorcomment>preslovljeno d31cb2e6</translatorcomment>
        <translation>Београд 011</translation>
    </message>
    <message>
        <source>Čačak 032</source>
        <translatorcomment>preslovljeno 2e164a02</translatorcomment>
        <translation>Чачак 032</translation>
    </message>
    <message>
        <source>Đakovica 0390</source>
        <translatorcomment>preslovljeno 018462ed</translatorcomment>
        <translation>Ђаковица 0390</translation>
    </message>
    <message>
        <source>Gnjilane 0280</source>
        <translatorcomment>preslovljeno 40a652a0</translatorcomment>
        <translation>Гњилане 0280</translation>
    </message>
    <message>
        <source>Jagodina 035</source>
        <translatorcomment>preslovljeno e6389e56</translatorcomment>
        <translation>Јагодина 035</translation>
    </message>
    <message>
        <source>Kikinda 0230</source>
        <translatorcomment>preslovljeno 00cd4e37</translatorcomment>
        <translation>Кикинда 0230</translation>
    </message>
    <message>
        <source>Kosovska Mitrovica 028</source>
        <translatorcomment>preslovljeno 6dbf04c9</translatorcomment>
        <translation>Косовска Митровица 028</translation>
    </message>
    <message>
        <source>Kragujevac 034</source>
        <translatorcomment>preslovljeno 99aab16e</translatorcomment>
        <translation>Крагујевац 034</translation>
    </message>
    <message>
        <source>Kraljevo 036</source>
        <translatorcomment>preslovljeno 1deac407</translatorcomment>
        <translation>Краљево 036</translation>
    </message>
    <message>
        <source>Kruševac 037</source>
        <translatorcomment>preslovljeno cca66c49</translatorcomment>
        <translation>Крушевац 037</translation>
    </message>
    <message>
        <source>Leskovac 016</source>
        <translatorcomment>preslovljeno bdd1486b</translatorcomment>
        <translation>Лесковац 016</translation>
    </message>
    <message>
        <source>Niš 018</source>
        <translatorcomment>preslovljeno 4a3efab4</translatorcomment>
        <translation>Ниш 018</translation>
    </message>
    <message>
        <source>Novi Pazar 020</source>
        <translatorcomment>preslovljeno 9a7ef469</translatorcomment>
        <translation>Нови Пазар 020</translation>
    </message>
    <message>
        <source>Novi Sad 021</source>
        <translatorcomment>preslovljeno 5619eaae</translatorcomment>
        <translation>Нови Сад 021</translation>
    </message>
    <message>
        <source>Pančevo 013</source>
        <translatorcomment>preslovljeno ea66981e</translatorcomment>
        <translation>Панчево 013</translation>
    </message>
    <message>
        <source>Peć 039</source>
        <translatorcomment>preslovljeno 32334b48</translatorcomment>
        <translation>Пећ 039</translation>
    </message>
    <message>
        <source>Pirot 010</source>
        <translatorcomment>preslovljeno 4780acee</translatorcomment>
        <translation>Пирот 010</translation>
    </message>
    <message>
        <source>Požarevac 012</source>
        <translatorcomment>preslovljeno 6a71f107</translatorcomment>
        <translation>Пожаревац 012</translation>
    </message>
    <message>
        <source>Prijepolje 033</source>
        <translatorcomment>preslovljeno c09d75a4</translatorcomment>
        <translation>Пријепоље 033</translation>
    </message>
    <message>
        <source>Priština 038</source>
        <translatorcomment>preslovljeno 8b250f2d</translatorcomment>
        <translation>Приштина 038</translation>
    </message>
    <message>
        <source>Prizren 029</source>
        <translatorcomment>preslovljeno bd1b901f</translatorcomment>
        <translation>Призрен 029</translation>
    </message>
    <message>
        <source>Prokuplje 027</source>
        <translatorcomment>preslovljeno f68ae686</translatorcomment>
        <translation>Прокупље 027</translation>
    </message>
    <message>
        <source>Šabac 015</source>
        <translatorcomment>preslovljeno 06eb7df5</translatorcomment>
        <translation>Шабац 015</translation>
    </message>
    <message>
        <source>Smederevo 026</source>
        <translatorcomment>preslovljeno ee0c488e</translatorcomment>
        <translation>Смедерево 026</translation>
    </message>
    <message>
        <source>Sombor 025</source>
        <translatorcomment>preslovljeno d456ad38</translatorcomment>
        <translation>Сомбор 025</translation>
    </message>
    <message>
        <source>Sremska Mitrovica 022</source>
        <translatorcomment>preslovljeno f484fdfc</translatorcomment>
        <translation>Сремска Митровица 022</translation>
    </message>
    <message>
        <source>Subotica 024</source>
        <translatorcomment>preslovljeno 54ad9acf</translatorcomment>
        <translation>Суботица 024</translation>
    </message>
    <message>
        <source>Uroševac 0290</source>
        <translatorcomment>preslovljeno c69f00d5</translatorcomment>
        <translation>Урошевац 0290</translation>
    </message>
    <message>
        <source>Užice 031</source>
        <translatorcomment>preslovljeno 0128aa49</translatorcomment>
        <translation>Ужице 031</translation>
    </message>
    <message>
        <source>Valjevo 014</source>
        <translatorcomment>preslovljeno 248789c6</translatorcomment>
        <translation>Ваљево 014</translation>
    </message>
    <message>
        <source>Vranje 017</source>
        <translatorcomment>preslovljeno 82430b94</translatorcomment>
        <translation>Врање 017</translation>
    </message>
    <message>
        <source>Zaječar 019</source>
        <translatorcomment>preslovljeno 959e7721</translatorcomment>
        <translation>Зајечар 019</translation>
    </message>
    <message>
        <source>Zrenjanin 023</source>
        <translatorcomment>preslovljeno 72dae844</translatorcomment>
        <translation>Зрењанин 023</translation>
    </message>
</context>
<context>
    <name>NewsArticleDownload</name>
    <message>
        <source>vest nema adresu članka</source>
        <translatorcomment>preslovljeno 40238a13</translatorcomment>
        <translation>вест нема адресу чланка</translation>
    </message>
    <message>
        <source>adresa članka nije na sajtu %1, pa je ne preuzimam</source>
        <translatorcomment>preslovljeno 71fc61de</translatorcomment>
        <translation>адреса чланка није на сајту %1, па је не преузимам</translation>
    </message>
    <message>
        <source>na stranici nije pronađen glavni tekst</source>
        <translatorcomment>preslovljeno 20b15790</translatorcomment>
        <translation>на страници није пронађен главни текст</translation>
    </message>
    <message>
        <source>vest više nije u bazi podataka</source>
        <translatorcomment>preslovljeno c130eca5</translatorcomment>
        <translation>вест више није у бази података</translation>
    </message>
</context>
<context>
    <name>NewsFeed</name>
    <message>
        <source>Element „%1“ u vesti br. %2 ne sadrži samo tekst.</source>
        <translatorcomment>preslovljeno 45d2bfa7</translatorcomment>
        <translation>Елемент „%1“ у вести бр. %2 не садржи само текст.</translation>
    </message>
    <message>
        <source>Dokument vesti je veći od %1 MB; to nije feed vesti.</source>
        <translatorcomment>preslovljeno 7ce7a62d</translatorcomment>
        <translation>Документ вести је већи од %1 МБ; то није феед вести.</translation>
    </message>
    <message>
        <source>Dokument vesti deklariše tip dokumenta sa entitetima; takav dokument se ne učitava.</source>
        <translatorcomment>preslovljeno 600d26ee</translatorcomment>
        <translation>Документ вести декларише тип документа са ентитетима; такав документ се не учитава.</translation>
    </message>
    <message>
        <source>Dokument vesti je ugnežđen dublje od %1 nivoa; to nije feed vesti.</source>
        <translatorcomment>preslovljeno 14b0900f</translatorcomment>
        <translation>Документ вести је угнежђен дубље од %1 нивоа; то није феед вести.</translation>
    </message>
    <message>
        <source>Oznaka u dokumentu vesti ima više od %1 atributa; to nije feed vesti.</source>
        <translatorcomment>preslovljeno c4534e05</translatorcomment>
        <translation>Ознака у документу вести има више од %1 атрибута; то није феед вести.</translation>
    </message>
    <message>
        <source>Dokument vesti nije ispravan XML (red %1, kolona %2): %3</source>
        <translatorcomment>preslovljeno 355d3ad1</translatorcomment>
        <translation>Документ вести није исправан XML (ред %1, колона %2): %3</translation>
    </message>
    <message>
        <source>Dokument vesti nema kanal sa vestima.</source>
        <translatorcomment>preslovljeno d186c11d</translatorcomment>
        <translation>Документ вести нема канал са вестима.</translation>
    </message>
    <message>
        <source>Datum objave „%1“ u vesti br. %2 nije ispravan.</source>
        <translatorcomment>preslovljeno c5ac88fc</translatorcomment>
        <translation>Датум објаве „%1“ у вести бр. %2 није исправан.</translation>
    </message>
</context>
<context>
    <name>NewsFeedImport</name>
    <message>
        <source>Tabela „%1“ nije tabela vesti.</source>
        <translatorcomment>preslovljeno 70dc159a</translatorcomment>
        <translation>Табела „%1“ није табела вести.</translation>
    </message>
    <message>
        <source>Došlo je do greške, proverite vašu vezu sa Internetom.</source>
        <translatorcomment>preslovljeno e96b87a2</translatorcomment>
        <translation>Дошло је до грешке, проверите вашу везу са Интернетом.</translation>
    </message>
    <message>
        <source>Ne mogu da pročitam vesti.</source>
        <translatorcomment>preslovljeno aac27fd6</translatorcomment>
        <translation>Не могу да прочитам вести.</translation>
    </message>
    <message>
        <source>Server %1: odgovor nije ispravna RSS datoteka. %2</source>
        <translatorcomment>preslovljeno ecf4750f</translatorcomment>
        <translation>Сервер %1: одговор није исправна RSS датотека. %2</translation>
    </message>
    <message>
        <source>Ne mogu da sačuvam vesti u bazu podataka.</source>
        <translatorcomment>preslovljeno cf8181ac</translatorcomment>
        <translation>Не могу да сачувам вести у базу података.</translation>
    </message>
</context>
<context>
    <name>NewsFetch</name>
    <message>
        <source>Novih vesti: %1</source>
        <translatorcomment>preslovljeno a77c16d1</translatorcomment>
        <translation>Нових вести: %1</translation>
    </message>
    <message>
        <source>, ceo tekst sačuvan za %1</source>
        <translatorcomment>preslovljeno b3659758</translatorcomment>
        <translation>, цео текст сачуван за %1</translation>
    </message>
    <message>
        <source>, nije uspelo %1</source>
        <translatorcomment>preslovljeno f3e7f49f</translatorcomment>
        <translation>, није успело %1</translation>
    </message>
    <message>
        <source>, ostavljeno za sledeći put %1</source>
        <translatorcomment>preslovljeno 9c616d27</translatorcomment>
        <translation>, остављено за следећи пут %1</translation>
    </message>
</context>
<context>
    <name>NewsPage</name>
    <message>
        <source>Preuzmi vesti</source>
        <translatorcomment>preslovljeno 922bdf86</translatorcomment>
        <translation>Преузми вести</translation>
    </message>
    <message>
        <source>Datum izdavanja:</source>
        <translatorcomment>preslovljeno 8c6624d2</translatorcomment>
        <translation>Датум издавања:</translation>
    </message>
    <message>
        <source>Vreme izdavanja:</source>
        <translatorcomment>preslovljeno 7acd8e5d</translatorcomment>
        <translation>Време издавања:</translation>
    </message>
    <message>
        <source>Došlo je do greške, proverite vašu vezu sa Internetom.</source>
        <translatorcomment>preslovljeno e96b87a2</translatorcomment>
        <translation>Дошло је до грешке, проверите вашу везу са Интернетом.</translation>
    </message>
    <message>
        <source>Pročitaj celu vest</source>
        <translatorcomment>preslovljeno b761a8cf</translatorcomment>
        <translation>Прочитај целу вест</translation>
    </message>
    <message>
        <source>Pročitaj komentare</source>
        <translatorcomment>preslovljeno 8dd570dd</translatorcomment>
        <translation>Прочитај коментаре</translation>
    </message>
    <message>
        <source>Ne mogu da pročitam vesti iz baze podataka.</source>
        <translatorcomment>preslovljeno c1bd086e</translatorcomment>
        <translation>Не могу да прочитам вести из базе података.</translation>
    </message>
    <message>
        <source>Traži u vestima</source>
        <translatorcomment>preslovljeno 7792df73</translatorcomment>
        <translation>Тражи у вестима</translation>
    </message>
    <message>
        <source>Bez kvačica</source>
        <translatorcomment>preslovljeno 41b92a4d</translatorcomment>
        <translation>Без квачица</translation>
    </message>
    <message>
        <source>Ceo tekst</source>
        <translatorcomment>preslovljeno bc0a308d</translatorcomment>
        <translation>Цео текст</translation>
    </message>
    <message>
        <source>Sačuvaj ceo tekst</source>
        <translatorcomment>preslovljeno d589f3d6</translatorcomment>
        <translation>Сачувај цео текст</translation>
    </message>
    <message>
        <source>Označi sve kao pročitano</source>
        <translatorcomment>preslovljeno c92f850b</translatorcomment>
        <translation>Означи све као прочитано</translation>
    </message>
    <message>
        <source>Ne mogu da pročitam sačuvani tekst vesti.</source>
        <translatorcomment>preslovljeno c55d4007</translatorcomment>
        <translation>Не могу да прочитам сачувани текст вести.</translation>
    </message>
    <message>
        <source>Ceo tekst ove vesti nije sačuvan.</source>
        <translatorcomment>preslovljeno 109b6509</translatorcomment>
        <translation>Цео текст ове вести није сачуван.</translation>
    </message>
    <message>
        <source>Sačuvajte ga dugmetom „Sačuvaj ceo tekst“.</source>
        <translatorcomment>preslovljeno 635b2380</translatorcomment>
        <translation>Сачувајте га дугметом „Сачувај цео текст“.</translation>
    </message>
    <message>
        <source>Ceo tekst vesti nije sačuvan.</source>
        <translatorcomment>preslovljeno bc49dc5c</translatorcomment>
        <translation>Цео текст вести није сачуван.</translation>
    </message>
    <message>
        <source>Ceo tekst je sačuvan.</source>
        <translatorcomment>preslovljeno 231a7b0b</translatorcomment>
        <translation>Цео текст је сачуван.</translation>
    </message>
</context>
<context>
    <name>PrintedDocuments</name>
    <message>
        <source>* Srednji kurs nije u kursnoj listi; %1.</source>
        <translatorcomment>preslovljeno 4651202d</translatorcomment>
        <translation>* Средњи курс није у курсној листи; %1.</translation>
    </message>
    <message>
        <source>Odštampano %1 u %2.</source>
        <translatorcomment>preslovljeno 80f52cc1</translatorcomment>
        <translation>Одштампано %1 у %2.</translation>
    </message>
    <message>
        <source>Kursna lista NBS za %1</source>
        <translatorcomment>preslovljeno 2ba73235</translatorcomment>
        <translation>Курсна листа НБС за %1</translation>
    </message>
    <message>
        <source>Istorija kursa: %1</source>
        <translatorcomment>preslovljeno ecb6258a</translatorcomment>
        <translation>Историја курса: %1</translation>
    </message>
    <message>
        <source>Period od %1 do %2</source>
        <translatorcomment>preslovljeno ef4c9343</translatorcomment>
        <translation>Период од %1 до %2</translation>
    </message>
    <message>
        <source>Datum</source>
        <translatorcomment>preslovljeno 689e4f37</translatorcomment>
        <translation>Датум</translation>
    </message>
    <message>
        <source>Kupovni</source>
        <translatorcomment>preslovljeno 1579592c</translatorcomment>
        <translation>Куповни</translation>
    </message>
    <message>
        <source>Srednji</source>
        <translatorcomment>preslovljeno 8d024167</translatorcomment>
        <translation>Средњи</translation>
    </message>
    <message>
        <source>Prodajni</source>
        <translatorcomment>preslovljeno 8a4f628f</translatorcomment>
        <translation>Продајни</translation>
    </message>
    <message>
        <source>Štampač ili datoteka ne prima dokument.</source>
        <translatorcomment>preslovljeno 94e16986</translatorcomment>
        <translation>Штампач или датотека не прима документ.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem datoteku %1: %2</source>
        <translatorcomment>preslovljeno 0846fc0a</translatorcomment>
        <translation>Не могу да упишем датотеку %1: %2</translation>
    </message>
</context>
<context>
    <name>RateHistory</name>
    <message>
        <source>Čitanje istorije kursa iz baze %1 nije uspelo: %2</source>
        <translatorcomment>preslovljeno a59a76d5</translatorcomment>
        <translation>Читање историје курса из базе %1 није успело: %2</translation>
    </message>
</context>
<context>
    <name>RateInForce</name>
    <message>
        <source>Kurs za %1 je iz liste od %2 (važi do sledeće liste)</source>
        <translatorcomment>preslovljeno b2ff6302</translatorcomment>
        <translation>Курс за %1 је из листе од %2 (важи до следеће листе)</translation>
    </message>
    <message>
        <source>Za radni dan %1 nema sačuvane kursne liste.</source>
        <translatorcomment>preslovljeno f7d894ae</translatorcomment>
        <translation>За радни дан %1 нема сачуване курсне листе.</translation>
    </message>
    <message>
        <source>Za dan %1 nema sačuvane kursne liste.</source>
        <translatorcomment>preslovljeno c97e59a8</translatorcomment>
        <translation>За дан %1 нема сачуване курсне листе.</translation>
    </message>
</context>
<context>
    <name>RateListDownload</name>
    <message>
        <source>Nije u redu NBS-ov server, molim vas pokusajte ponovo kasnije.</source>
        <translatorcomment>preslovljeno 63f8ec58</translatorcomment>
        <translation>Није у реду НБС-ов сервер, молим вас покусајте поново касније.</translation>
    </message>
</context>
<context>
    <name>RateListImport</name>
    <message>
        <source>Greška u kursnoj listi, red %1, polje %2 (%3): &quot;%4&quot; %5.</source>
        <translatorcomment>preslovljeno 9b366251</translatorcomment>
        <translation>Грешка у курсној листи, ред %1, поље %2 (%3): &quot;%4&quot; %5.</translation>
    </message>
    <message>
        <source>nije ceo broj</source>
        <translatorcomment>preslovljeno 4f7fa84a</translatorcomment>
        <translation>није цео број</translation>
    </message>
    <message>
        <source>nije broj</source>
        <translatorcomment>preslovljeno 17c0993f</translatorcomment>
        <translation>није број</translation>
    </message>
    <message>
        <source>je prevelik broj</source>
        <translatorcomment>preslovljeno 61536a49</translatorcomment>
        <translation>је превелик број</translation>
    </message>
    <message>
        <source>Greška u kursnoj listi, red %1, polje %2: posle devetog zareza ne sme biti teksta.</source>
        <translatorcomment>preslovljeno e78ef21d</translatorcomment>
        <translation>Грешка у курсној листи, ред %1, поље %2: после деветог зареза не сме бити текста.</translation>
    </message>
    <message>
        <source>sadrži nulti znak (NUL)</source>
        <translatorcomment>preslovljeno d178e8bd</translatorcomment>
        <translation>садржи нулти знак (NUL)</translation>
    </message>
    <message>
        <source>nije ispravan datum</source>
        <translatorcomment>preslovljeno 63285d81</translatorcomment>
        <translation>није исправан датум</translation>
    </message>
    <message>
        <source>baza je odbila red %1 (%2)</source>
        <translatorcomment>preslovljeno 235ad84c</translatorcomment>
        <translation>база је одбила ред %1 (%2)</translation>
    </message>
    <message>
        <source>baza je odbila upis (%1)</source>
        <translatorcomment>preslovljeno 3640bab5</translatorcomment>
        <translation>база је одбила упис (%1)</translation>
    </message>
    <message>
        <source>Ne mogu da upišem kursnu listu za %1 u bazu %2: %3.</source>
        <translatorcomment>preslovljeno b4fa696d</translatorcomment>
        <translation>Не могу да упишем курсну листу за %1 у базу %2: %3.</translation>
    </message>
</context>
<context>
    <name>RateLookup</name>
    <message>
        <source>Kursna lista za %1 nije potpuna: sačuvano %2 od %3 redova.</source>
        <translatorcomment>preslovljeno cb27f7b7</translatorcomment>
        <translation>Курсна листа за %1 није потпуна: сачувано %2 од %3 редова.</translation>
    </message>
    <message>
        <source>Kursna lista za %1 nije potpuna.</source>
        <translatorcomment>preslovljeno b7eb77c3</translatorcomment>
        <translation>Курсна листа за %1 није потпуна.</translation>
    </message>
</context>
<context>
    <name>RatePeriodDownload</name>
    <message>
        <source>Period nije potpun: zadajte i početni i krajnji dan.</source>
        <translatorcomment>preslovljeno cf1f7959</translatorcomment>
        <translation>Период није потпун: задајте и почетни и крајњи дан.</translation>
    </message>
    <message>
        <source>Kraj perioda (%1) je pre njegovog početka (%2).</source>
        <translatorcomment>preslovljeno 25f18e42</translatorcomment>
        <translation>Крај периода (%1) је пре његовог почетка (%2).</translation>
    </message>
    <message>
        <source>Period od %1 do %2 je duži od %3 godina.</source>
        <translatorcomment>preslovljeno e5bcc55c</translatorcomment>
        <translation>Период од %1 до %2 је дужи од %3 година.</translation>
    </message>
    <message>
        <source>Period od %1 do %2 zalazi u budućnost (danas je %3).</source>
        <translatorcomment>preslovljeno 780f4b13</translatorcomment>
        <translation>Период од %1 до %2 залази у будућност (данас је %3).</translation>
    </message>
    <message>
        <source>Preuzimanje perioda je već u toku.</source>
        <translatorcomment>preslovljeno 2d669a43</translatorcomment>
        <translation>Преузимање периода је већ у току.</translation>
    </message>
    <message>
        <source>Broj istovremenih zahteva mora biti od 1 do %1, a ne %2.</source>
        <translatorcomment>preslovljeno 7c5c89ab</translatorcomment>
        <translation>Број истовремених захтева мора бити од 1 до %1, а не %2.</translation>
    </message>
    <message>
        <source>Upis u bazu %1 nije uspeo: %2</source>
        <translatorcomment>preslovljeno 157164b6</translatorcomment>
        <translation>Упис у базу %1 није успео: %2</translation>
    </message>
    <message>
        <source>veza nije uspostavljena</source>
        <translatorcomment>preslovljeno 895ea507</translatorcomment>
        <translation>веза није успостављена</translation>
    </message>
    <message>
        <source>Ne mogu da otvorim bazu %1: %2.</source>
        <translatorcomment>preslovljeno 96db29e8</translatorcomment>
        <translation>Не могу да отворим базу %1: %2.</translation>
    </message>
    <message>
        <source>Ne mogu da upišem kursne liste u bazu %1: %2.</source>
        <translatorcomment>preslovljeno 38c78552</translatorcomment>
        <translation>Не могу да упишем курсне листе у базу %1: %2.</translation>
    </message>
</context>
<context>
    <name>RatesPage</name>
    <message>
        <source>Na dan:</source>
        <translatorcomment>preslovljeno a75f755e</translatorcomment>
        <translation>На дан:</translation>
    </message>
    <message>
        <source>Broj decimalnih mesta:</source>
        <translatorcomment>preslovljeno 6ba69e76</translatorcomment>
        <translation>Број децималних места:</translation>
    </message>
    <message>
        <source>2</source>
        <translatorcomment>preslovljeno da4b9237</translatorcomment>
        <translation>2</translation>
    </message>
    <message>
        <source>Broj decimalnih mesta koje zelite da vidite u rezultatu izracunavanja kursa</source>
        <translatorcomment>preslovljeno 1229ff48</translatorcomment>
        <translation>Број децималних места које зелите да видите у резултату израцунавања курса</translation>
    </message>
    <message>
        <source>Valuta:</source>
        <translatorcomment>preslovljeno 25bf4b2e</translatorcomment>
        <translation>Валута:</translation>
    </message>
    <message>
        <source>Oznaka:</source>
        <translatorcomment>preslovljeno 49e1f0b3</translatorcomment>
        <translation>Ознака:</translation>
    </message>
    <message>
        <source>Naziv zemlje:</source>
        <translatorcomment>preslovljeno a9414680</translatorcomment>
        <translation>Назив земље:</translation>
    </message>
    <message>
        <source>Važi za:</source>
        <translatorcomment>preslovljeno 12210e23</translatorcomment>
        <translation>Важи за:</translation>
    </message>
    <message>
        <source>Kupovni:</source>
        <translatorcomment>preslovljeno c2178796</translatorcomment>
        <translation>Куповни:</translation>
    </message>
    <message>
        <source>Srednji:</source>
        <translatorcomment>preslovljeno c2eda511</translatorcomment>
        <translation>Средњи:</translation>
    </message>
    <message>
        <source>Prodajni:</source>
        <translatorcomment>preslovljeno 77090f38</translatorcomment>
        <translation>Продајни:</translation>
    </message>
    <message>
        <source>1</source>
        <translatorcomment>preslovljeno 356a192b</translatorcomment>
        <translation>1</translation>
    </message>
    <message>
        <source>Ovde unosite kurs koji zelite da se izracuna</source>
        <translatorcomment>preslovljeno c62f1b38</translatorcomment>
        <translation>Овде уносите курс који зелите да се израцуна</translation>
    </message>
    <message>
        <source>0</source>
        <translatorcomment>preslovljeno b6589fc6</translatorcomment>
        <translation>0</translation>
    </message>
    <message>
        <source>Din.</source>
        <translatorcomment>preslovljeno 9dde329d</translatorcomment>
        <translation>Дин.</translation>
    </message>
    <message>
        <source>Promeni putanju ka bazi</source>
        <translatorcomment>preslovljeno da137f76</translatorcomment>
        <translation>Промени путању ка бази</translation>
    </message>
    <message>
        <source>Klikom na ovim dugmetom menjate putanju gde se nalazi baza, time mozete da pristupite bazi preko mreze</source>
        <translatorcomment>preslovljeno f0d66a8b</translatorcomment>
        <translation>Кликом на овим дугметом мењате путању где се налази база, тиме мозете да приступите бази преко мрезе</translation>
    </message>
    <message>
        <source>Ažuriraj</source>
        <translatorcomment>preslovljeno 7f070471</translatorcomment>
        <translation>Ажурирај</translation>
    </message>
    <message>
        <source>Klikom na ovo dugme preuzimate kursnu listu NBS-a za željeni datum</source>
        <translatorcomment>preslovljeno ca4b7a6d</translatorcomment>
        <translation>Кликом на ово дугме преузимате курсну листу НБС-а за жељени датум</translation>
    </message>
    <message>
        <source>Zatvori</source>
        <translatorcomment>preslovljeno 0b9f7c6d</translatorcomment>
        <translation>Затвори</translation>
    </message>
    <message>
        <source>Preuzmi današnju</source>
        <translatorcomment>preslovljeno 3d79120c</translatorcomment>
        <translation>Преузми данашњу</translation>
    </message>
    <message>
        <source>Kursna lista za %1</source>
        <translatorcomment>preslovljeno d31f352d</translatorcomment>
        <translation>Курсна листа за %1</translation>
    </message>
    <message>
        <source>Detektovao sam da vam je baza kursne liste prazna.<byte value="xd"/>Da li želite da je ažurirate sada?</source>
        <translatorcomment>preslovljeno 0813b82e</translatorcomment>
        <translation>Детектовао сам да вам је база курсне листе празна.<byte value="xd"/>Да ли желите да је ажурирате сада?</translation>
    </message>
    <message>
        <source>Najnovija sačuvana kursna lista je od %1</source>
        <translatorcomment>preslovljeno 11bda48b</translatorcomment>
        <translation>Најновија сачувана курсна листа је од %1</translation>
    </message>
    <message>
        <source>Kliknite u redu da bi se podaci skinuli sa Interneta.</source>
        <translatorcomment>preslovljeno 57321496</translatorcomment>
        <translation>Кликните у реду да би се подаци скинули са Интернета.</translation>
    </message>
    <message>
        <source>Da li želite da obrišete izabrani red?</source>
        <translatorcomment>preslovljeno cae788ab</translatorcomment>
        <translation>Да ли желите да обришете изабрани ред?</translation>
    </message>
    <message>
        <source>Štampaj…</source>
        <translatorcomment>preslovljeno 8edf3146</translatorcomment>
        <translation>Штампај…</translation>
    </message>
    <message>
        <source>Štampa prikazanu kursnu listu ili je čuva kao PDF</source>
        <translatorcomment>preslovljeno 6a876c77</translatorcomment>
        <translation>Штампа приказану курсну листу или је чува као PDF</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Putanja %1 je direktorijum, a ne datoteka podešavanja; zadajte datoteku.</source>
        <translatorcomment>preslovljeno 5a45aa9a</translatorcomment>
        <translation>Путања %1 је директоријум, а не датотека подешавања; задајте датотеку.</translation>
    </message>
    <message>
        <source>Datoteka podešavanja %1 ne postoji; napravite je ili izostavite --config.</source>
        <translatorcomment>preslovljeno 80066da9</translatorcomment>
        <translation>Датотека подешавања %1 не постоји; направите је или изоставите --config.</translation>
    </message>
    <message>
        <source>Ne mogu da napravim datoteku podešavanja %1: %2.</source>
        <translatorcomment>preslovljeno 569710a8</translatorcomment>
        <translation>Не могу да направим датотеку подешавања %1: %2.</translation>
    </message>
</context>
<context>
    <name>SqlStatement</name>
    <message>
        <source>Greška baze podataka: %1</source>
        <translatorcomment>preslovljeno a8ab404b</translatorcomment>
        <translation>Грешка базе података: %1</translation>
    </message>
    <message>
        <source>Veza sa bazom podataka nije otvorena.</source>
        <translatorcomment>preslovljeno 988f0722</translatorcomment>
        <translation>Веза са базом података није отворена.</translation>
    </message>
</context>
<context>
    <name>StatusLine</name>
    <message>
        <source>Preuzeto %1 %2 za %3</source>
        <translatorcomment>preslovljeno a5a8034f</translatorcomment>
        <translation>Преузето %1 %2 за %3</translation>
    </message>
    <message>
        <source>kurs</source>
        <translatorcomment>preslovljeno 5a710414</translatorcomment>
        <translation>курс</translation>
    </message>
    <message>
        <source>kursa</source>
        <translatorcomment>preslovljeno 91f120b7</translatorcomment>
        <translation>курса</translation>
    </message>
    <message>
        <source>kurseva</source>
        <translatorcomment>preslovljeno 250b9f69</translatorcomment>
        <translation>курсева</translation>
    </message>
    <message>
        <source>Novih vesti: %1</source>
        <translatorcomment>preslovljeno a77c16d1</translatorcomment>
        <translation>Нових вести: %1</translation>
    </message>
    <message>
        <source>Sačuvano novih unosa: %1, već sačuvanih: %2.</source>
        <translatorcomment>preslovljeno 4e951ba8</translatorcomment>
        <translation>Сачувано нових уноса: %1, већ сачуваних: %2.</translation>
    </message>
    <message>
        <source>U tabeli: %1.</source>
        <translatorcomment>preslovljeno 287e1810</translatorcomment>
        <translation>У табели: %1.</translation>
    </message>
    <message>
        <source>Baza nije otvorena: %1</source>
        <translatorcomment>preslovljeno d4f3f55e</translatorcomment>
        <translation>База није отворена: %1</translation>
    </message>
</context>
<context>
    <name>WhitePagesForm</name>
    <message>
        <source>Znak „%1“ (U+%2) u polju „%3“ ne postoji u kodnoj strani 1250, pa pretraga nije poslata.</source>
        <translatorcomment>preslovljeno adf0df7f</translatorcomment>
        <translation>Знак „%1“ (U+%2) у пољу „%3“ не постоји у кодној страни 1250, па претрага није послата.</translation>
    </message>
</context>
<context>
    <name>WorkingDays</name>
    <message>
        <source>Nova godina</source>
        <translatorcomment>preslovljeno 574e76ff</translatorcomment>
        <translation>Нова година</translation>
    </message>
    <message>
        <source>Božić</source>
        <translatorcomment>preslovljeno f8470efa</translatorcomment>
        <translation>Божић</translation>
    </message>
    <message>
        <source>Dan državnosti</source>
        <translatorcomment>preslovljeno 0b5cc833</translatorcomment>
        <translation>Дан државности</translation>
    </message>
    <message>
        <source>Praznik rada</source>
        <translatorcomment>preslovljeno 68a59c42</translatorcomment>
        <translation>Празник рада</translation>
    </message>
    <message>
        <source>Dan primirja</source>
        <translatorcomment>preslovljeno 4e27ba72</translatorcomment>
        <translation>Дан примирја</translation>
    </message>
    <message>
        <source>Vaskršnji praznici</source>
        <translatorcomment>preslovljeno ad2318c4</translatorcomment>
        <translation>Васкршњи празници</translation>
    </message>
    <message>
        <source>ponedeljak</source>
        <translatorcomment>preslovljeno 02800aae</translatorcomment>
        <translation>понедељак</translation>
    </message>
    <message>
        <source>utorak</source>
        <translatorcomment>preslovljeno a66f6e96</translatorcomment>
        <translation>уторак</translation>
    </message>
    <message>
        <source>sredu</source>
        <translatorcomment>preslovljeno c2afe47b</translatorcomment>
        <translation>среду</translation>
    </message>
    <message>
        <source>četvrtak</source>
        <translatorcomment>preslovljeno bf9516a9</translatorcomment>
        <translation>четвртак</translation>
    </message>
    <message>
        <source>petak</source>
        <translatorcomment>preslovljeno 69a39f77</translatorcomment>
        <translation>петак</translation>
    </message>
    <message>
        <source>subotu</source>
        <translatorcomment>preslovljeno 2f76e13b</translatorcomment>
        <translation>суботу</translation>
    </message>
    <message>
        <source>nedelju</source>
        <translatorcomment>preslovljeno 876e702a</translatorcomment>
        <translation>недељу</translation>
    </message>
</context>
</TS>

