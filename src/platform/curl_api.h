#pragma once

// libcurl and the OpenSSL it runs on, loaded the first time a transfer needs
// them. The command line's local verbs (projects, urls, stats, ...) then start
// without the thirty-odd libraries of the network stack, which cost more than
// the verbs' own work.
//
// The types and constants still come from the headers. The calls keep the
// libraries' own names: below, each name is routed to the loaded function, so
// include this header after (or instead of) curl.h and the OpenSSL headers.
#include <curl/curl.h>
#include <openssl/evp.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

namespace Net {

struct CurlApi {
    CURLcode (*global_init)(long flags);
    CURL* (*easy_init)();
    CURLcode (*easy_setopt)(CURL*, CURLoption, ...);
    CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...);
    CURLcode (*easy_perform)(CURL*);
    void (*easy_cleanup)(CURL*);
    void (*easy_reset)(CURL*);
    const char* (*easy_strerror)(CURLcode);
    char* (*easy_escape)(CURL*, const char*, int);
    void (*free)(void*);
    curl_slist* (*slist_append)(curl_slist*, const char*);
    void (*slist_free_all)(curl_slist*);
    CURLM* (*multi_init)();
    CURLMcode (*multi_cleanup)(CURLM*);
    CURLMcode (*multi_add_handle)(CURLM*, CURL*);
    CURLMcode (*multi_remove_handle)(CURLM*, CURL*);
    CURLMcode (*multi_perform)(CURLM*, int*);
    CURLMcode (*multi_poll)(CURLM*, curl_waitfd*, unsigned int, int, int*);
    CURLMsg* (*multi_info_read)(CURLM*, int*);
    CURLMcode (*multi_wakeup)(CURLM*);
    CURLMcode (*multi_timeout)(CURLM*, long*);
    const char* (*multi_strerror)(CURLMcode);
};

// The certificate checks the FTP layer makes inside libcurl's TLS handshake.
struct SslApi {
    int (*EVP_Digest)(const void*, size_t, unsigned char*, unsigned int*, const EVP_MD*, ENGINE*);
    const EVP_MD* (*EVP_sha256)();
    int (*EVP_EncodeBlock)(unsigned char*, const unsigned char*, int);
    int (*EVP_DecodeBlock)(unsigned char*, const unsigned char*, int);
    X509* (*X509_STORE_CTX_get0_cert)(const X509_STORE_CTX*);
    int (*X509_digest)(const X509*, const EVP_MD*, unsigned char*, unsigned int*);
    int (*X509_verify_cert)(X509_STORE_CTX*);
    void (*SSL_CTX_set_cert_verify_callback)(SSL_CTX*, int (*)(X509_STORE_CTX*, void*), void*);
};

// Loaded once, with curl_global_init done; a missing library ends the program
// with a message naming it (it is part of the installation).
const CurlApi& Curl();
const SslApi& Ssl();

} // namespace Net

#ifndef ZEPHLON_CURL_API_IMPL
// curl.h's type-checking macros for these two are replaced by the loaded calls.
#undef curl_easy_setopt
#undef curl_easy_getinfo
#define curl_easy_init ::Net::Curl().easy_init
#define curl_easy_setopt ::Net::Curl().easy_setopt
#define curl_easy_getinfo ::Net::Curl().easy_getinfo
#define curl_easy_perform ::Net::Curl().easy_perform
#define curl_easy_cleanup ::Net::Curl().easy_cleanup
#define curl_easy_reset ::Net::Curl().easy_reset
#define curl_easy_strerror ::Net::Curl().easy_strerror
#define curl_easy_escape ::Net::Curl().easy_escape
#define curl_free ::Net::Curl().free
#define curl_slist_append ::Net::Curl().slist_append
#define curl_slist_free_all ::Net::Curl().slist_free_all
#define curl_multi_init ::Net::Curl().multi_init
#define curl_multi_cleanup ::Net::Curl().multi_cleanup
#define curl_multi_add_handle ::Net::Curl().multi_add_handle
#define curl_multi_remove_handle ::Net::Curl().multi_remove_handle
#define curl_multi_perform ::Net::Curl().multi_perform
#define curl_multi_poll ::Net::Curl().multi_poll
#define curl_multi_info_read ::Net::Curl().multi_info_read
#define curl_multi_wakeup ::Net::Curl().multi_wakeup
#define curl_multi_timeout ::Net::Curl().multi_timeout
#define curl_multi_strerror ::Net::Curl().multi_strerror
#define EVP_Digest ::Net::Ssl().EVP_Digest
#define EVP_sha256 ::Net::Ssl().EVP_sha256
#define EVP_EncodeBlock ::Net::Ssl().EVP_EncodeBlock
#define EVP_DecodeBlock ::Net::Ssl().EVP_DecodeBlock
#define X509_STORE_CTX_get0_cert ::Net::Ssl().X509_STORE_CTX_get0_cert
#define X509_digest ::Net::Ssl().X509_digest
#define X509_verify_cert ::Net::Ssl().X509_verify_cert
#define SSL_CTX_set_cert_verify_callback ::Net::Ssl().SSL_CTX_set_cert_verify_callback
#endif
