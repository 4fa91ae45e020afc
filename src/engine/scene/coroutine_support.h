#pragma once
// The standard coroutine library, wherever the standard library keeps it. Toolchains whose
// libc++ predates <coroutine> (the browser build's) still have the same types in
// <experimental/coroutine>, which the compiler accepts for C++20 coroutines; they are named
// here under their standard names so routines are written one way only.

#if __has_include(<coroutine>)
#include <coroutine>
#else
#include <experimental/coroutine>
namespace std {
using std::experimental::coroutine_handle;
using std::experimental::coroutine_traits;
using std::experimental::noop_coroutine;
using std::experimental::suspend_always;
using std::experimental::suspend_never;
}  // namespace std
#endif
