#pragma once

namespace galewright {

// The languages every text a user reads is written in: Chinese, the
// program's own, and English.
enum class Language { Chinese, English };

} // namespace galewright
