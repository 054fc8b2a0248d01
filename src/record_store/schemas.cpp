#include "record_store/schemas.h"

#include "record_store/my_table.h"
#include "record_store/store_hooks.h"

#include <initializer_list>
#include <utility>
#include <vector>

namespace {

struct NamedSchema {
    const char* name;
    TMetaRecord schema;
};

TMetaRecord make(std::initializer_list<std::pair<const char*, int>> fields)
{
    TMetaRecord meta;
    for (const auto& [name, type] : fields)
        meta.AddField(name, static_cast<uint8_t>(type));
    return meta;
}

const std::vector<NamedSchema>& schemas()
{
    static const std::vector<NamedSchema> all = {
        {"popul",
         make({{"POP_ID", 4}, {"Step", 4}, {"Name", 1}, {"URL", 1}, {"SEARCHURL", 1}, {"NEXTPARAM", 1},
               {"INITIALVAL", 1}, {"SEPARATOR", 1}, {"BEFORELINK", 1}, {"AFTERLINK", 1}, {"HEAD", 1}, {"TAIL", 1}})},
        {"def_cat", make({{"DEF_CAT_ID", 4}, {"PARENT_ID", 4}, {"NAME", 1}})},
        {"class", make({{"OMIT", 4}, {"CLASS_ID", 1}, {"NAME", 1}})},
        {"category", make({{"CAT_ID", 4}, {"DEF_CAT_ID", 4}, {"NAME", 1}, {"ENGINE_ID", 1}})},
        {"ftype", make({{"Name", 1}})},
        {"engine",
         make({{"SPAM", 4}, {"RCURLCNT", 4}, {"RCURLPER", 4}, {"RCURLSCNT", 4}, {"RCURLSPER", 4}, {"ENGINE_ID", 1},
               {"DESC", 1}, {"HOMEURL", 1}, {"ADDURL", 1}, {"CLASSLIMIT", 1}, {"SUBMITURL", 1}, {"PARAMS", 1},
               {"METHOD", 1}, {"SUCCESS", 1}, {"CLASS_ID", 1}, {"REALCOUNT", 1}})},
        {"rep_sett",
         make({{"ID", 5}, {"UserName", 1}, {"UserURL", 1}, {"UserLogo", 1}, {"CliName", 1}, {"CliAddress", 1},
               {"CliCity", 1}, {"CliState", 1}, {"CliZip", 1}, {"CliPhone", 1}, {"CliURL", 1}})},
        {"schedul",
         make({{"PROJ_ID", 4}, {"PROJ_NAME", 1}, {"PERIOD", 1}, {"LASTTIME", 3}, {"TIME", 3}, {"Notes", 1},
               {"Submited", 6}, {"KIND", 1}})},
        {"system",
         make({{"Proxy", 1},    {"ProxyPort", 1}, {"ProxyUser", 1}, {"ProxyPassw", 1}, {"MainUrl", 1},
               {"SMTPSer", 1},  {"SMTPPort", 1},  {"FTPHost", 1},   {"FTPPort", 1},    {"FTPPath", 1},
               {"FTPUser", 1},  {"FTPPasswd", 1}, {"Version", 1},   {"LPROJ_ID", 1},   {"DAppName", 1},
               {"DName", 1},    {"DWWW", 1},      {"DEmail", 1},    {"DORDURL", 1},    {"DSUPURL", 1},
               {"DNUMB", 1},    {"DUPURL", 1},    {"SMTPUSER", 1},  {"SMTPPASS", 1},   {"MainURL2", 1}})},
        {"project",
         make({{"PROJ_ID", 5},     {"DEF_CAT_ID", 4},   {"PMAXREC", 4},     {"SPLEVEL", 4},
               {"SPMAXLINK", 4},   {"SPLocal", 6},      {"SPEXTERN", 6},    {"LastSUB", 1},
               {"LASTPOP", 1},     {"FTPPORT", 1},      {"UserName", 1},    {"Password", 1},
               {"FtpUser", 1},     {"FTPPasswd", 1},    {"Name", 1},        {"Title", 1},
               {"Author", 1},      {"Email", 1},        {"JunkEmail", 1},   {"SPSURL", 1},
               {"SPFName", 1},     {"SPBUrl", 1},       {"FTPPath", 1},     {"FTPUrl", 1},
               {"PURL", 1},        {"URL", 1},          {"KeyWords", 7},    {"Desc", 7},
               {"DMOZ_PARAM", 1},  {"YAHOO_PARAM", 1},  {"DMOZ_ADD_URL", 1}, {"SENDEMAILSCHEDULER", 6},
               {"INDEXNOWKEY", 1},  {"FTPTLS", 1},      {"FTPSFTP", 1},     {"FTPTRUST", 1},
               {"FTPLOWER", 1}})},
        {"eassign", make({{"ENGINE_ID", 1}})},
        {"keyword", make({{"KWRD_ID", 5}, {"Name", 1}, {"Selected", 6}})},
        {"fassign", make({{"Name", 1}})},
        {"cassign", make({{"CLASS_ID", 1}})},
        {"passign", make({{"POP_ID", 4}})},
        {"lnk_stat",
         make({{"SUB_ID", 5}, {"Link_ID", 4}, {"LinkUrl", 1}, {"Engine_id", 1}, {"EngineURL", 1}, {"Status", 1},
               {"EvDate", 3}, {"LastSub", 6}, {"RealCount", 4}, {"REASON", 1}})},
        {"links", make({{"Link_ID", 5}, {"Selected", 6}, {"Url", 1}, {"LastURLSubmit", 1}})},
        // The site audit of the last crawl (spider/site_audit.h), one row per address met.
        {"audit",
         make({{"URL", 1},       {"STATUS", 4},  {"REDIRECT", 1}, {"CHAIN", 7},     {"CTYPE", 1},   {"BYTES", 4},
               {"RESPMS", 4},    {"TITLE", 1},   {"TITLELEN", 4}, {"DESCR", 1},     {"DESCLEN", 4}, {"H1COUNT", 4},
               {"CANONICAL", 1}, {"ROBOTS", 1},  {"DEPTH", 4},    {"INLINKS", 4},   {"HASH", 1},    {"LASTMOD", 1},
               {"ETAG", 1},      {"VERDICT", 1}, {"CHANGED", 1},  {"REFERRERS", 7},
               {"LINKS", 7},     {"LIMITED", 1}})},
        {"rankstat",
         make({{"RANK_ID", 5}, {"KWRD_ID", 4}, {"KeywordName", 1}, {"POP_ID", 4}, {"POPURL", 1}, {"POPName", 1},
               {"RANK", 4}, {"Status", 1}, {"EvDate", 3}, {"LastPop", 6}, {"SOURCE", 1}})},
    };
    return all;
}

} // namespace

std::string LowerCaseAscii(std::string_view text)
{
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

const TMetaRecord* BuiltInSchema(std::string_view tableName)
{
    for (const auto& entry : schemas()) {
        if (SameFieldName(entry.name, tableName))
            return &entry.schema;
    }
    return nullptr;
}

bool CreateTableFile(std::string_view tableName, const std::string& dir)
{
    const std::string lower = LowerCaseAscii(tableName);
    const TMetaRecord* schema = BuiltInSchema(tableName);
    if (!schema) {
        storeMessage(storeText(QT_TRANSLATE_NOOP("TableStore", "ERROR! Unknown table %1"), {lower}));
        return false;
    }
    TMyTable table(schema);
    return table.SaveToFile(dir + lower + ".pdb");
}
