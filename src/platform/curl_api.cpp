#define ZEPHLON_CURL_API_IMPL
#include "platform/curl_api.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace Net {
namespace {

[[noreturn]] void Missing(const char* what)
{
    std::fprintf(stderr, "zephlon: cannot load %s (%s); reinstall the program's dependencies.\n", what, dlerror());
    std::exit(1);
}

void* Open(const char* const* names)
{
    for (const char* const* name = names; *name; ++name)
        if (void* handle = dlopen(*name, RTLD_NOW | RTLD_LOCAL))
            return handle;
    Missing(names[0]);
}

template <typename F> void Bind(void* library, F& slot, const char* symbol)
{
    void* address = dlsym(library, symbol);
    if (!address)
        Missing(symbol);
    slot = reinterpret_cast<F>(address);
}

} // namespace

const CurlApi& Curl()
{
    static CurlApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        static const char* const names[] = {"libcurl.so.4", "libcurl.so", nullptr};
        void* lib = Open(names);
#define ZEPHLON_BIND(field) Bind(lib, api.field, "curl_" #field)
        ZEPHLON_BIND(global_init);
        ZEPHLON_BIND(easy_init);
        ZEPHLON_BIND(easy_setopt);
        ZEPHLON_BIND(easy_getinfo);
        ZEPHLON_BIND(easy_perform);
        ZEPHLON_BIND(easy_cleanup);
        ZEPHLON_BIND(easy_reset);
        ZEPHLON_BIND(easy_strerror);
        ZEPHLON_BIND(easy_escape);
        ZEPHLON_BIND(free);
        ZEPHLON_BIND(slist_append);
        ZEPHLON_BIND(slist_free_all);
        ZEPHLON_BIND(multi_init);
        ZEPHLON_BIND(multi_cleanup);
        ZEPHLON_BIND(multi_add_handle);
        ZEPHLON_BIND(multi_remove_handle);
        ZEPHLON_BIND(multi_perform);
        ZEPHLON_BIND(multi_poll);
        ZEPHLON_BIND(multi_info_read);
        ZEPHLON_BIND(multi_wakeup);
        ZEPHLON_BIND(multi_timeout);
        ZEPHLON_BIND(multi_strerror);
#undef ZEPHLON_BIND
        api.global_init(CURL_GLOBAL_DEFAULT);
    });
    return api;
}

const SslApi& Ssl()
{
    static SslApi api;
    static std::once_flag once;
    std::call_once(once, [] {
        Curl(); // the TLS library libcurl itself runs on
        static const char* const crypto[] = {"libcrypto.so.3", "libcrypto.so", nullptr};
        static const char* const ssl[] = {"libssl.so.3", "libssl.so", nullptr};
        void* c = Open(crypto);
        void* s = Open(ssl);
#define ZEPHLON_BIND(lib, field) Bind(lib, api.field, #field)
        ZEPHLON_BIND(c, EVP_Digest);
        ZEPHLON_BIND(c, EVP_sha256);
        ZEPHLON_BIND(c, EVP_EncodeBlock);
        ZEPHLON_BIND(c, EVP_DecodeBlock);
        ZEPHLON_BIND(c, X509_STORE_CTX_get0_cert);
        ZEPHLON_BIND(c, X509_digest);
        ZEPHLON_BIND(c, X509_verify_cert);
        ZEPHLON_BIND(s, SSL_CTX_set_cert_verify_callback);
#undef ZEPHLON_BIND
    });
    return api;
}

} // namespace Net
