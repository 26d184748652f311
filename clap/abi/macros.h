/* Export, calling-convention and constexpr macros shared by the CLAP ABI headers. */
#pragma once

#if defined(_WIN32) || defined(__CYGWIN__)
#    define CLAP_EXPORT __declspec(dllexport)
#elif defined(__GNUC__) || defined(__clang__)
#    define CLAP_EXPORT __attribute__((visibility("default")))
#else
#    define CLAP_EXPORT
#endif

/* Calling convention of every function pointer in the ABI. */
#if !defined(CLAP_ABI)
#    if defined(_WIN32) || defined(__CYGWIN__)
#        define CLAP_ABI __cdecl
#    else
#        define CLAP_ABI
#    endif
#endif

#if defined(__cplusplus) && __cplusplus >= 201103L
#    define CLAP_CONSTEXPR constexpr
#else
#    define CLAP_CONSTEXPR
#endif

#if defined(__cplusplus)
#    define CLAP_EXTERN_C_BEGIN extern "C" {
#    define CLAP_EXTERN_C_END }
#else
#    define CLAP_EXTERN_C_BEGIN
#    define CLAP_EXTERN_C_END
#endif
