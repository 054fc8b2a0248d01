#!/usr/bin/python3
"""Writes the installation tables of data/db/ as TSV files.

Each file: line 1 the fields as NAME:TYPE, line 2 the auto-increment counter,
then one record per line. Inside values a backslash is written \\\\, a tab \\t,
a line feed \\n and a carriage return \\r. `pdbtool load` turns each file into
the table file of the same name.

Run from anywhere: /usr/bin/python3 scripts/gen_install_db.py
"""

import os
import sys

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "db")

# Type codes of the record store.
TEXT, REAL, INT, AUTO, BOOL, MEMO = 1, 3, 4, 5, 6, 7


def escape(value):
    return (str(value).replace("\\", "\\\\").replace("\t", "\\t")
            .replace("\n", "\\n").replace("\r", "\\r"))


def write_table(name, fields, counter, rows):
    path = os.path.join(OUT, name + ".tsv")
    lines = ["\t".join("%s:%d" % f for f in fields), str(counter)]
    for row in rows:
        if isinstance(row, dict):
            unknown = set(row) - {f[0] for f in fields}
            if unknown:
                sys.exit("%s: unknown fields %s" % (name, sorted(unknown)))
            row = [row.get(f[0], "") for f in fields]
        if len(row) != len(fields):
            sys.exit("%s: row with %d values, %d fields" % (name, len(row), len(fields)))
        lines.append("\t".join(escape(v) for v in row))
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(lines) + "\n")


# ---------------------------------------------------------------- class

CLASS_FIELDS = [("OMIT", INT), ("CLASS_ID", TEXT), ("NAME", TEXT), ("LONGDESC", TEXT)]

FFA_WARNING = (
    "FFA (free-for-all) link sites and ping services only put your address on a public list "
    "of new or updated sites for a short while. They bring little traffic, many of them answer "
    "every entry with e-mail offers, and search engines give such lists no weight. Send them "
    "your home page or feed only, not every page of your site, and use a junk e-mail address. "
    "To submit to them, check only the URL you want listed and then check this class again.")

# OMIT is 0 everywhere: the program picks classes by CLASS_ID (SPAIN and
# GERMAN are shown only with a Spanish or German interface).
CLASSES = [
    ("USA", "USA engines",
     "Search engines and add-URL pages that serve the whole web, most of them based in the USA: "
     "IndexNow receivers, the web archive and US business listings."),
    ("DIRECTORY", "Web directories",
     "Human-edited web directories. Editors review every site, so send your home page once, to "
     "the category that fits it best; Choose Category picks the two directory categories."),
    ("INTERNATIONAL", "International engines",
     "Search engines and business listings outside the USA (Russia, Czech Republic, Korea and "
     "world-wide listings)."),
    ("FFA", "FFA Link sites", FFA_WARNING),
    ("SPAIN", "Buscadores y directorios de Espana",
     "Directorios y guias de empresas de Espana; solo aceptan sitios .es."),
    ("GERMAN", "Deutsche Suchmaschinen und Kataloge",
     "Webkataloge und Branchenbuecher fuer Deutschland, Oesterreich und die Schweiz."),
]

# ---------------------------------------------------------------- engine

ENGINE_FIELDS = [
    ("SPAM", INT), ("RCURLCNT", INT), ("RCURLPER", INT), ("RCURLSCNT", INT), ("RCURLSPER", INT),
    ("ENGINE_ID", TEXT), ("DESC", TEXT), ("HOMEURL", TEXT), ("ADDURL", TEXT),
    ("CLASSLIMIT", TEXT), ("SUBMITURL", TEXT), ("PARAMS", TEXT), ("METHOD", TEXT),
    ("SUCCESS", TEXT), ("CLASS_ID", TEXT), ("REALCOUNT", TEXT),
    ("CATEGORIES", TEXT), ("DEFCATEGORY", TEXT),
]

# The IndexNow protocol proves ownership by a key file on the submitted host.
# The program has no key placeholder, so every entry sends this one key: the
# site must serve https://<host>/zephlon-indexnow-key.txt holding exactly it.
INDEXNOW_KEY = "zephlon-indexnow-key"
INDEXNOW_PARAMS = "url=$url&key=" + INDEXNOW_KEY
INDEXNOW_NOTE = " (needs /%s.txt on the site, holding %s)" % (INDEXNOW_KEY, INDEXNOW_KEY)

# Anti-spam presets: (SPAM, RCURLCNT, RCURLPER, RCURLSCNT, RCURLSPER); periods in hours.
NO_LIMIT = (0, 0, 0, 0, 0)
INDEXNOW_LIMIT = (1, 1, 24, 10000, 24)   # a URL once a day; the protocol's 10,000 a day
PING_LIMIT = (1, 1, 1, 3, 24)            # a page once an hour, three pings a day
ARCHIVE_LIMIT = (1, 1, 24, 0, 0)         # a snapshot of a page once a day
LISTING_LIMIT = (1, 1, 720, 1, 720)      # one listing (the home page) a month

DIR_CATEGORIES = ("Arts;Business;Computers;Games;Health;Home;Kids and Teens;News;Recreation;"
                  "Reference;Regional;Science;Shopping;Society;Sports")
BIZ_CATEGORIES = ("Business Services;Computers and Internet;Construction;Education;Finance;"
                  "Health;Home and Garden;Industry;Legal;Media;Real Estate;Restaurants;Retail;"
                  "Travel")
ES_CATEGORIES = ("Empresas;Informatica e Internet;Comercio;Construccion;Educacion;Salud;"
                 "Hosteleria;Inmobiliaria;Servicios profesionales;Turismo")
DE_CATEGORIES = ("Wirtschaft;Computer und Internet;Handel;Handwerk;Bildung;Gesundheit;"
                 "Gastronomie;Immobilien;Dienstleistungen;Reisen")

DIRECTORY_PARAMS = ("url=$url&title=$title&description=$description&keywords=$keywords"
                    "&category=$category&name=$username&email=$email")
BUSINESS_PARAMS = ("company=$title&website=$url&email=$email&contact=$personname&phone=$phone"
                   "&address=$address1&address2=$address2&city=$city&state=$state&zip=$zip"
                   "&country=$country&category=$category&description=$description"
                   "&keywords=$keywords")
BUSINESS_PARAMS_ES = ("empresa=$title&web=$url&email=$email&contacto=$personname"
                      "&telefono=$phone&direccion=$address&localidad=$city&provincia=$state"
                      "&cp=$postcode&actividad=$category&descripcion=$description"
                      "&palabras=$keywords")
BUSINESS_PARAMS_DE = ("firma=$title&homepage=$url&email=$email&ansprechpartner=$personname"
                      "&telefon=$phone&fax=$fax&strasse=$address&ort=$city&plz=$zip"
                      "&branche=$category&beschreibung=$description&stichworte=$keywords")

PINGOMATIC_SERVICES = ["weblogscom", "blogs", "feedburner", "newsgator", "myyahoo", "pubsubcom",
                       "blogdigger", "weblogalot", "newsisfree", "topicexchange", "google",
                       "tailrank", "skygrid", "collecta", "superfeedr"]


def engine(eid, desc, home, add, submit, params, method, success, cls, limits,
           realcount="1", classlimit="", categories="", defcategory=""):
    spam, cnt, per, scnt, sper = limits
    return {"SPAM": spam, "RCURLCNT": cnt, "RCURLPER": per, "RCURLSCNT": scnt,
            "RCURLSPER": sper, "ENGINE_ID": eid, "DESC": desc, "HOMEURL": home,
            "ADDURL": add, "CLASSLIMIT": classlimit, "SUBMITURL": submit, "PARAMS": params,
            "METHOD": method, "SUCCESS": success, "CLASS_ID": cls, "REALCOUNT": realcount,
            "CATEGORIES": categories, "DEFCATEGORY": defcategory}


def listing(eid, desc, home, cls, params=BUSINESS_PARAMS, success="Thank you",
            classlimit="", categories=BIZ_CATEGORIES, defcategory="Business Services"):
    """A directory or business listing whose add form is reached from its home page."""
    return engine(eid, desc, home, home, home, params, "POST", success, cls, LISTING_LIMIT,
                  classlimit=classlimit, categories=categories, defcategory=defcategory)


ENGINES = [
    # USA engines
    engine("indexnow", "IndexNow shared endpoint: one call reaches every IndexNow search engine"
           + INDEXNOW_NOTE, "https://www.indexnow.org/", "https://www.indexnow.org/",
           "https://api.indexnow.org/indexnow", INDEXNOW_PARAMS, "GET", "", "USA",
           INDEXNOW_LIMIT, realcount="5"),
    engine("bing", "Bing (Microsoft) URL submission through IndexNow" + INDEXNOW_NOTE,
           "https://www.bing.com/", "https://www.bing.com/webmasters/",
           "https://www.bing.com/indexnow", INDEXNOW_PARAMS, "GET", "", "USA", INDEXNOW_LIMIT),
    engine("yep", "Yep search engine URL submission through IndexNow" + INDEXNOW_NOTE,
           "https://yep.com/", "https://yep.com/", "https://indexnow.yep.com/indexnow",
           INDEXNOW_PARAMS, "GET", "", "USA", INDEXNOW_LIMIT),
    engine("exactseek", "ExactSeek search engine: free add-URL form (home page, e-mail check)",
           "https://www.exactseek.com/", "https://www.exactseek.com/add.html",
           "https://www.exactseek.com/add.html", "url=$url&email=$email&name=$personname",
           "POST", "Thank you", "USA", LISTING_LIMIT),
    engine("archive", "Internet Archive Wayback Machine: Save Page Now takes a snapshot of the page",
           "https://web.archive.org/", "https://web.archive.org/save",
           "https://web.archive.org/save", "url=$url&capture_all=on", "POST", "", "USA",
           ARCHIVE_LIMIT),
    listing("manta", "Manta: US small business directory, free listing", "https://www.manta.com/",
            "USA"),
    listing("cylexus", "Cylex USA: business directory, free company listing",
            "https://www.cylex.us.com/", "USA"),
    listing("ezlocal", "EZlocal: US local business directory, free listing",
            "https://www.ezlocal.com/", "USA"),
    listing("chamber", "ChamberofCommerce.com: US business directory, free listing",
            "https://www.chamberofcommerce.com/", "USA"),
    listing("blogarama", "Blogarama: blog directory, free blog submission",
            "https://www.blogarama.com/", "USA", params=DIRECTORY_PARAMS,
            categories=DIR_CATEGORIES, defcategory="Business"),

    # Web directories; "dmoz" and "yahoo" get PARAMS (and ADDURL) from the project's
    # chosen directory categories before every run.
    engine("dmoz", "Curlie, the open directory carried on from DMOZ: suggest a site to the chosen "
           "category", "https://curlie.org/", "https://curlie.org/public/suggest",
           "https://curlie.org/public/suggest", DIRECTORY_PARAMS, "POST", "Thank you",
           "DIRECTORY", LISTING_LIMIT, categories=DIR_CATEGORIES, defcategory="Business"),
    engine("yahoo", "Best of the Web directory, the second directory (Yahoo! tab of Choose "
           "Category; the Yahoo! Directory itself has closed): paid review of a site",
           "https://botw.org/", "https://botw.org/", "https://botw.org/", DIRECTORY_PARAMS,
           "POST", "Thank you", "DIRECTORY", LISTING_LIMIT,
           categories=DIR_CATEGORIES, defcategory="Business"),
    listing("jasmine", "Jasmine Directory: human-edited web directory, reviewed listing",
            "https://www.jasminedirectory.com/", "DIRECTORY", params=DIRECTORY_PARAMS,
            categories=DIR_CATEGORIES, defcategory="Business"),
    listing("aviva", "Aviva Web Directory: human-edited web directory, reviewed listing",
            "https://www.avivadirectory.com/", "DIRECTORY", params=DIRECTORY_PARAMS,
            categories=DIR_CATEGORIES, defcategory="Business"),
    listing("joeant", "JoeAnt: human-edited web directory, reviewed listing",
            "https://www.joeant.com/", "DIRECTORY", params=DIRECTORY_PARAMS,
            categories=DIR_CATEGORIES, defcategory="Business"),

    # International engines
    engine("yandex", "Yandex (Russia) URL submission through IndexNow" + INDEXNOW_NOTE,
           "https://yandex.com/", "https://webmaster.yandex.com/",
           "https://yandex.com/indexnow", INDEXNOW_PARAMS, "GET", "", "INTERNATIONAL",
           INDEXNOW_LIMIT),
    engine("seznam", "Seznam (Czech Republic) URL submission through IndexNow; .cz and .sk sites"
           + INDEXNOW_NOTE, "https://www.seznam.cz/", "https://search.seznam.cz/",
           "https://search.seznam.cz/indexnow", INDEXNOW_PARAMS, "GET", "", "INTERNATIONAL",
           INDEXNOW_LIMIT, classlimit=".cz,.sk"),
    engine("naver", "Naver (Korea) URL submission through IndexNow" + INDEXNOW_NOTE,
           "https://www.naver.com/", "https://searchadvisor.naver.com/",
           "https://searchadvisor.naver.com/indexnow", INDEXNOW_PARAMS, "GET", "",
           "INTERNATIONAL", INDEXNOW_LIMIT),
    listing("infobel", "Infobel: world-wide business directory, free listing",
            "https://www.infobel.com/", "INTERNATIONAL"),
    listing("hotfrog", "Hotfrog: business directory in many countries, free listing",
            "https://www.hotfrog.com/", "INTERNATIONAL"),
    listing("brownbook", "Brownbook: world-wide business directory, free listing",
            "https://www.brownbook.net/", "INTERNATIONAL"),

    # FFA link sites: public lists of new and updated sites
    engine("pingomatic", "Ping-o-Matic: one ping puts the page on the update lists of several "
           "ping services", "https://pingomatic.com/", "https://pingomatic.com/",
           "https://pingomatic.com/ping/",
           "title=$title&blogurl=$url&rssurl=$url&" + "&".join(
               "chk_%s=on" % s for s in PINGOMATIC_SERVICES),
           "GET", "", "FFA", PING_LIMIT, realcount="5"),
    engine("weblogs", "Weblogs.com: public list of recently updated sites, ping form",
           "http://www.weblogs.com/", "http://rpc.weblogs.com/pingSiteForm",
           "http://rpc.weblogs.com/pingSiteForm", "name=$title&url=$url", "GET",
           "Thanks for the ping", "FFA", PING_LIMIT),

    # Spain
    listing("paginasamarillas", "Paginas Amarillas: guia de empresas de Espana, alta gratuita",
            "https://www.paginasamarillas.es/", "SPAIN", params=BUSINESS_PARAMS_ES,
            success="Gracias", classlimit=".es", categories=ES_CATEGORIES,
            defcategory="Empresas"),
    listing("qdq", "QDQ: guia de empresas de Espana, alta gratuita", "https://www.qdq.com/",
            "SPAIN", params=BUSINESS_PARAMS_ES, success="Gracias", classlimit=".es",
            categories=ES_CATEGORIES, defcategory="Empresas"),
    listing("cylexes", "Cylex Espana: directorio de empresas, alta gratuita",
            "https://www.cylex.es/", "SPAIN", params=BUSINESS_PARAMS_ES, success="Gracias",
            classlimit=".es", categories=ES_CATEGORIES, defcategory="Empresas"),
    listing("hotfroges", "Hotfrog Espana: directorio de empresas, alta gratuita",
            "https://www.hotfrog.es/", "SPAIN", params=BUSINESS_PARAMS_ES, success="Gracias",
            classlimit=".es", categories=ES_CATEGORIES, defcategory="Empresas"),

    # Germany, Austria, Switzerland
    listing("gelbeseiten", "Gelbe Seiten: Branchenbuch fuer Deutschland, kostenloser Eintrag",
            "https://www.gelbeseiten.de/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".de", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("dasoertliche", "Das Oertliche: Telefon- und Branchenbuch, kostenloser Eintrag",
            "https://www.dasoertliche.de/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".de", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("11880", "11880.com: Branchenbuch, kostenloser Firmeneintrag",
            "https://www.11880.com/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".de", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("cylexde", "Cylex Deutschland: Firmenverzeichnis, kostenloser Eintrag",
            "https://www.cylex.de/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".de", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("yellowmap", "YellowMap: Firmensuche mit Karte, kostenloser Eintrag",
            "https://www.yellowmap.de/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".de,.at,.ch", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("golocal", "golocal: Bewertungs- und Branchenportal, kostenloser Eintrag",
            "https://www.golocal.de/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".de,.at,.ch", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("bellnet", "bellnet: redaktioneller Webkatalog, Eintrag nach Pruefung",
            "https://www.bellnet.de/", "GERMAN", params=DIRECTORY_PARAMS,
            success="Vielen Dank", classlimit=".de,.at,.ch", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
    listing("tupalo", "Tupalo: Branchen- und Bewertungsportal (Oesterreich, Deutschland)",
            "https://tupalo.com/", "GERMAN", params=BUSINESS_PARAMS_DE,
            success="Vielen Dank", classlimit=".at,.de,.ch", categories=DE_CATEGORIES,
            defcategory="Wirtschaft"),
]

# ---------------------------------------------------------------- def_cat

DEF_CATS = [
    ("Arts and Entertainment", ["Movies and Television", "Music", "Literature", "Photography",
                                "Performing Arts", "Visual Arts"]),
    ("Business and Economy", ["Companies", "Marketing and Advertising", "Industry",
                              "Employment", "Business Services", "Small Business"]),
    ("Computers and Internet", ["Software", "Hardware", "Web Design and Development",
                                "Internet Services", "Programming", "Security"]),
    ("Education", ["Schools", "Colleges and Universities", "Online Learning",
                   "Languages", "Teaching Resources"]),
    ("Finance", ["Banking", "Insurance", "Investing", "Real Estate", "Accounting and Tax"]),
    ("Health", ["Medicine", "Fitness", "Nutrition", "Mental Health", "Alternative Medicine"]),
    ("Home and Garden", ["Gardening", "Home Improvement", "Cooking", "Family", "Pets"]),
    ("News and Media", ["Newspapers", "Magazines", "Radio", "Weblogs", "Weather"]),
    ("Recreation and Sports", ["Sports", "Outdoors", "Hobbies", "Games", "Automotive"]),
    ("Reference", ["Dictionaries", "Libraries", "Maps", "Encyclopedias", "Directories"]),
    ("Regional", ["North America", "Europe", "Asia", "Latin America", "Africa", "Oceania"]),
    ("Science", ["Biology", "Physics", "Chemistry", "Earth Sciences", "Technology"]),
    ("Shopping", ["Clothing", "Electronics", "Gifts", "Books", "Jewelry", "Auctions"]),
    ("Society and Culture", ["Religion", "People", "Organizations", "Government", "Law"]),
    ("Travel", ["Hotels and Lodging", "Airlines", "Destinations", "Travel Agencies",
                "Car Rental"]),
]

# The matching top category of both directories, by top def_cat position.
DIRECTORY_TOP = ["Arts", "Business", "Computers", "Reference/Education", "Business/Financial Services",
            "Health", "Home", "News", "Recreation", "Reference", "Regional", "Science",
            "Shopping", "Society", "Recreation/Travel"]

# ---------------------------------------------------------------- popul


def recipe_encode(text):
    """BEFORELINK/AFTERLINK are stored URL-encoded: blank as +, the rest of the
    non-plain bytes as %XX."""
    out = []
    for b in text.encode("utf-8"):
        c = chr(b)
        if c == " ":
            out.append("+")
        elif c.isalnum() or c in "-_./:":
            out.append(c)
        else:
            out.append("%%%02X" % b)
    return "".join(out)


POPUL_FIELDS = [("POP_ID", INT), ("Step", INT), ("Name", TEXT), ("URL", TEXT),
                ("SEARCHURL", TEXT), ("NEXTPARAM", TEXT), ("INITIALVAL", TEXT),
                ("SEPARATOR", TEXT), ("BEFORELINK", TEXT), ("AFTERLINK", TEXT),
                ("HEAD", TEXT), ("TAIL", TEXT)]

KW = "[search for this]"
# HEAD is the first result's own separator where one is known, so the text in
# front of the first result (adverts, answers) never counts as a result.
POPUL = [
    dict(Name="DuckDuckGo", URL="https://duckduckgo.com/",
         SEARCHURL="https://html.duckduckgo.com/html/?q=" + KW + "&s=0",
         NEXTPARAM="&s=", INITIALVAL="0", Step=10, SEPARATOR="web-result",
         BEFORELINK='class="result__a"', AFTERLINK="</a>",
         HEAD="web-result", TAIL='<div class="nav-link">'),
    dict(Name="Bing", URL="https://www.bing.com/",
         SEARCHURL="https://www.bing.com/search?q=" + KW + "&first=1",
         NEXTPARAM="&first=", INITIALVAL="1", Step=10, SEPARATOR='<li class="b_algo"',
         BEFORELINK='href="', AFTERLINK='"',
         HEAD='<li class="b_algo"', TAIL='<li class="b_pag"'),
    dict(Name="Mojeek", URL="https://www.mojeek.com/",
         SEARCHURL="https://www.mojeek.com/search?q=" + KW + "&s=1",
         NEXTPARAM="&s=", INITIALVAL="1", Step=10, SEPARATOR="<li",
         BEFORELINK='class="ob"', AFTERLINK="</h2>",
         HEAD='class="results-standard"', TAIL="</ul>"),
    dict(Name="Yahoo", URL="https://search.yahoo.com/",
         SEARCHURL="https://search.yahoo.com/search?p=" + KW + "&pz=10&b=1",
         NEXTPARAM="&b=", INITIALVAL="1", Step=10, SEPARATOR="algo-sr",
         BEFORELINK='href="', AFTERLINK='"',
         HEAD="algo-sr", TAIL="compPagination"),
    dict(Name="Marginalia", URL="https://marginalia-search.com/",
         SEARCHURL="https://marginalia-search.com/search?query=" + KW + "&page=1",
         NEXTPARAM="&page=", INITIALVAL="1", Step=1,
         SEPARATOR='<div class="bg-white dark:bg-gray-800 dark:text-white p-4 border',
         BEFORELINK='href="', AFTERLINK='"',
         HEAD='<div class="bg-white dark:bg-gray-800 dark:text-white p-4 border', TAIL=""),
]

# ---------------------------------------------------------------- ftype

FTYPES = ["*.htm", "*.html", "*.shtml", "*.shtm", "*.xhtml", "*.php", "*.php3", "*.phtml",
          "*.asp", "*.aspx", "*.jsp", "*.cfm", "*.cgi", "*.pl"]

# ---------------------------------------------------------------- system

# The encoded system fields hold each character as two upper-case hex digits
# of its code minus this offset; the program's codec uses the same constant.
FIELD_OFFSET = 17


def encode_field(text):
    return "".join("%02X" % (ord(c) - FIELD_OFFSET) for c in text)


SYSTEM_FIELDS = [(n, TEXT) for n in (
    "Proxy", "ProxyPort", "ProxyUser", "ProxyPassw", "MainUrl", "SMTPSer", "SMTPPort",
    "FTPHost", "FTPPort", "FTPPath", "FTPUser", "FTPPasswd", "Version", "LPROJ_ID",
    "DAppName", "DName", "DWWW", "DEmail", "DORDURL", "DSUPURL", "DNUMB", "DUPURL",
    "SMTPUSER", "SMTPPASS", "MainURL2", "URLManual")]

SYSTEM = {
    "MainUrl": "https://zephlon.org", "SMTPPort": "25",
    "FTPHost": "update.zephlon.org", "FTPPort": "21", "FTPPath": "/update",
    "FTPUser": "zephlon", "FTPPasswd": "update", "Version": "1", "LPROJ_ID": "0",
    # start-up puts the program's version into the last four characters
    "DAppName": encode_field("Zephlon 6.58"),
    "DName": encode_field("Velk"),
    "DWWW": encode_field("https://zephlon.org"),
    "DEmail": encode_field("support@zephlon.org"),
    "DORDURL": encode_field("https://zephlon.org/order/"),
    "DSUPURL": encode_field("https://zephlon.org/support/"),
    "DNUMB": "0",
    "DUPURL": encode_field("https://zephlon.org/update/"),
    "MainURL2": "https://www.zephlon.org",
    "URLManual": "https://zephlon.org/manual/",
}

# ---------------------------------------------------------------- per-project shared tables

REP_SETT_FIELDS = [("ID", AUTO)] + [(n, TEXT) for n in (
    "UserName", "UserURL", "UserLogo", "CliName", "CliAddress", "CliCity", "CliState",
    "CliZip", "CliPhone", "CliURL")] + [("PROJ_ID", INT), ("EMAILS", TEXT)]

PROJECT_FIELDS = [
    ("PROJ_ID", AUTO), ("DEF_CAT_ID", INT), ("PMAXREC", INT), ("SPLEVEL", INT),
    ("SPMAXLINK", INT), ("SPLocal", BOOL), ("SPEXTERN", BOOL)] + [(n, TEXT) for n in (
        "LastSUB", "LASTPOP", "FTPPORT", "UserName", "Password", "FtpUser", "FTPPasswd",
        "Name", "Title", "Author", "Email", "JunkEmail", "SPSURL", "SPFName", "SPBUrl",
        "FTPPath", "FTPUrl", "PURL", "URL")] + [
    ("KeyWords", MEMO), ("Desc", MEMO), ("DMOZ_PARAM", TEXT), ("YAHOO_PARAM", TEXT),
    ("DMOZ_ADD_URL", TEXT), ("SENDEMAILSCHEDULER", BOOL),
    ("DMOZ_CAT_NAME", TEXT), ("YAHOO_CAT_NAME", TEXT)]

SCHEDUL_FIELDS = [("PROJ_ID", INT), ("PROJ_NAME", TEXT), ("PERIOD", TEXT), ("LASTTIME", REAL),
                  ("TIME", REAL), ("Notes", TEXT), ("Submited", BOOL)]


def main():
    os.makedirs(OUT, exist_ok=True)

    class_ids = {c[0] for c in CLASSES}
    write_table("class", CLASS_FIELDS, 1, [[0, cid, name, desc] for cid, name, desc in CLASSES])

    ids = [e["ENGINE_ID"] for e in ENGINES]
    if len(ids) != len(set(ids)):
        sys.exit("engine: duplicate ENGINE_ID")
    for e in ENGINES:
        if e["CLASS_ID"] not in class_ids:
            sys.exit("engine %s: unknown class %s" % (e["ENGINE_ID"], e["CLASS_ID"]))
    write_table("engine", ENGINE_FIELDS, 1, ENGINES)

    def_rows, category_rows = [], []
    for i, (top, subs) in enumerate(DEF_CATS, start=1):
        def_rows.append([i, "", top])
        for j, sub in enumerate(subs, start=1):
            def_rows.append([i * 100 + j, i, sub])
        category_rows.append([len(category_rows) + 1, i, DIRECTORY_TOP[i - 1], "dmoz"])
        category_rows.append([len(category_rows) + 1, i, DIRECTORY_TOP[i - 1], "yahoo"])
    write_table("def_cat", [("DEF_CAT_ID", INT), ("PARENT_ID", INT), ("NAME", TEXT)], 1,
                def_rows)
    write_table("category", [("CAT_ID", INT), ("DEF_CAT_ID", INT), ("NAME", TEXT),
                             ("ENGINE_ID", TEXT)], 1, category_rows)

    popul_rows = []
    for i, p in enumerate(POPUL, start=1):
        row = dict(p, POP_ID=i)
        row["BEFORELINK"] = recipe_encode(row["BEFORELINK"])
        row["AFTERLINK"] = recipe_encode(row["AFTERLINK"])
        popul_rows.append(row)
    write_table("popul", POPUL_FIELDS, 1, popul_rows)

    write_table("ftype", [("Name", TEXT)], 1, [[f] for f in FTYPES])
    write_table("system", SYSTEM_FIELDS, 1, [SYSTEM])
    # Each project adds its own report-settings row; the default project
    # (PROJ_ID 0) is created at first start, so both tables ship empty.
    write_table("rep_sett", REP_SETT_FIELDS, 0, [])
    write_table("project", PROJECT_FIELDS, 0, [])
    write_table("schedul", SCHEDUL_FIELDS, 1, [])


if __name__ == "__main__":
    main()
