#include "core/format.h"

#include <cstring>
#include <new>

namespace {

// ---------------------------------------------------------------------------------------------
// Small helpers

// Collects characters and appends them in pieces of up to 256 (one piece for ordinary output).
struct CHUNK {
    explicit CHUNK(ZQSTRINGBUFFER* o) : out(o) {}
    ~CHUNK() { Emit(); }
    void Put(uint32_t c)
    {
        if (n == static_cast<int32_t>(sizeof(buf) / sizeof(buf[0]))) {
            Emit();
        }
        buf[n++] = static_cast<char16_t>(c);
    }
    void Text(const char* t)
    {
        while (*t) {
            Put(static_cast<uint8_t>(*t++));
        }
    }
    void Emit()
    {
        if (n > 0) {
            out->AppendWide(buf, n);
        }
        n = 0;
    }
    ZQSTRINGBUFFER* out;
    char16_t buf[256];
    int32_t n = 0;
};

// Decimal digits into a non-negative int32_t, saturating at the largest buffer capacity.
template <typename CH>
int32_t ParseCount(const CH* f, int32_t* i)
{
    int32_t v = 0;
    while (f[*i] >= '0' && f[*i] <= '9') {
        int32_t d = f[*i] - '0';
        v = v > (STRINGBUFFER_MAX_CAPACITY - d) / 10 ? STRINGBUFFER_MAX_CAPACITY : v * 10 + d;
        ++*i;
    }
    return v;
}

int32_t Limited(int32_t count)
{
    return count > FORMAT_COUNT_LIMIT ? FORMAT_COUNT_LIMIT : count;
}

int32_t Magnitude(int32_t v)
{
    if (v >= 0) {
        return v > STRINGBUFFER_MAX_CAPACITY ? STRINGBUFFER_MAX_CAPACITY : v;
    }
    return v < -STRINGBUFFER_MAX_CAPACITY ? STRINGBUFFER_MAX_CAPACITY : -v;
}

template <typename CH>
void AppendText(ZQSTRINGBUFFER* out, const CH* text, int32_t count)
{
    if (count <= 0) {
        return;
    }
    if constexpr (sizeof(CH) == 1) {
        out->AppendNarrow(text, count);
    } else {
        out->AppendWide(text, count);
    }
}

bool IsZero(const FMT_INT128& v)
{
    return v.low == 0 && v.high == 0;
}

FMT_INT128 Negate(FMT_INT128 v)
{
    v.low = ~v.low + 1;
    v.high = ~v.high + (v.low == 0 ? 1 : 0);
    return v;
}

// value /= base, returning the remainder (base 2..16).
uint32_t DivSmall(FMT_INT128* v, uint32_t base)
{
    if (v->high == 0) {
        if (v->low <= 0xFFFFFFFFu) {
            uint32_t x = static_cast<uint32_t>(v->low);
            v->low = x / base;
            return x % base;
        }
        uint32_t r = static_cast<uint32_t>(v->low % base);
        v->low /= base;
        return r;
    }
    uint32_t limb[4] = {static_cast<uint32_t>(v->high >> 32), static_cast<uint32_t>(v->high),
                        static_cast<uint32_t>(v->low >> 32), static_cast<uint32_t>(v->low)};
    uint64_t rem = 0;
    for (uint32_t& l : limb) {
        uint64_t cur = (rem << 32) | l;
        l = static_cast<uint32_t>(cur / base);
        rem = cur % base;
    }
    v->high = (static_cast<uint64_t>(limb[0]) << 32) | limb[1];
    v->low = (static_cast<uint64_t>(limb[2]) << 32) | limb[3];
    return static_cast<uint32_t>(rem);
}

// ---------------------------------------------------------------------------------------------
// The module record: the conversion table (filled on first use) and the shared buffer.

int32_t ConvertInteger(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c);
int32_t ConvertCount(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c);
int32_t ConvertFloat(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c);
int32_t ConvertString(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c);
int32_t ConvertChar(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c);

struct FORMAT_MODULE {
    FORMAT_CONVERSION table[128];
    char16_t shared[512];
};

FORMAT_MODULE& Module()
{
    static FORMAT_MODULE module;
    static const bool filled = [] {
        for (const char* c = "diuoxXbBpP"; *c; ++c) {
            module.table[static_cast<uint8_t>(*c)] = ConvertInteger;
        }
        for (const char* c = "feEgG"; *c; ++c) {
            module.table[static_cast<uint8_t>(*c)] = ConvertFloat;
        }
        module.table['n'] = ConvertCount;
        module.table['s'] = ConvertString;
        module.table['S'] = ConvertString;
        module.table['c'] = ConvertChar;
        module.table['C'] = ConvertChar;
        return true;
    }();
    (void)filled;
    return module;
}

void ResetArgs(FORMAT_ARGS* args)
{
    if (args) {
        args->next = 0;
    }
}

// ---------------------------------------------------------------------------------------------
// Fields

struct FIELD_TEMP {
    // Stack room for ordinary widths; wider fields take a block of their own.
    explicit FIELD_TEMP(int32_t width, int32_t wide)
    {
        int64_t want = static_cast<int64_t>(Limited(width)) + 1;
        capacity = want < 32 ? 32 : static_cast<int32_t>(want);
        size_t bytes = static_cast<size_t>(capacity) * (wide ? 2 : 1);
        if (bytes > sizeof(local)) {
            heap = new (std::nothrow) char[bytes];
            if (!heap) {
                capacity = static_cast<int32_t>(sizeof(local) / (wide ? 2 : 1));
            }
        }
    }
    ~FIELD_TEMP() { delete[] heap; }
    void* Data() { return heap ? static_cast<void*>(heap) : static_cast<void*>(local); }
    alignas(4) char local[512];
    char* heap = nullptr;
    int32_t capacity;
};

// Runs a conversion through a justifier of the directive's width.
int32_t PadField(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c, FORMAT_CONVERSION handler)
{
    ZQSTRINGBUFFER* target = st->output;
    FIELD_TEMP temp(d->width, target->wide);
    int32_t ok;
    {
        ZQSTRING_JUSTIFIER field(target, d->width, d->left ? 0 : 1, d->zero ? u'0' : u' ', temp.Data(),
                                 temp.capacity);
        st->output = &field;
        ok = handler(st, d, c);
        st->output = target;
        if (!ok) {
            field.length = 0;  // nothing was written: the directive is copied instead
            field.width = 0;
        }
    }
    return ok;
}

// ---------------------------------------------------------------------------------------------
// The directive engine

template <typename CH>
void RunEngine(FORMAT_STATE* st)
{
    FORMAT_MODULE& module = Module();
    const CH* f = static_cast<const CH*>(st->format);
    if (!f || !st->output) {
        return;
    }
    int32_t i = st->index;
    for (;;) {
        int32_t start = i;
        while (f[i] && f[i] != '%') {
            ++i;
        }
        AppendText(st->output, f + start, i - start);
        if (!f[i]) {
            break;
        }
        const int32_t directiveStart = i++;
        FORMAT_DIRECTIVE d = {};
        d.precision = -1;
        bool missing = false;
        for (;; ++i) {
            CH c = f[i];
            if (c == '-') {
                d.left = 1;
            } else if (c == '+') {
                d.plus = 1;
            } else if (c == ' ' || c == '_') {
                d.space = 1;
            } else if (c == '0') {
                d.zero = 1;
            } else if (c == '#') {
                d.alternate = 1;
            } else {
                break;
            }
        }
        st->index = i;
        if (f[i] == '*') {
            ++i;
            const void* v = Fmt_NextArg(st);
            if (!v) {
                missing = true;
            } else {
                int32_t w = *static_cast<const int32_t*>(v);
                if (w < 0) {
                    d.left = 1;
                }
                d.width = Limited(Magnitude(w));
            }
        } else {
            d.width = Limited(ParseCount(f, &i));
        }
        if (f[i] == '.') {
            ++i;
            if (f[i] == '*') {
                ++i;
                const void* v = Fmt_NextArg(st);
                if (!v) {
                    missing = true;
                } else {
                    d.precision = Magnitude(*static_cast<const int32_t*>(v));
                }
            } else {
                d.precision = ParseCount(f, &i);
            }
        }
        if (f[i] == ',') {
            ++i;
            if (f[i] == '*') {
                ++i;
                const void* v = Fmt_NextArg(st);
                if (!v) {
                    missing = true;
                } else {
                    int32_t g = *static_cast<const int32_t*>(v);
                    d.group = g < 0 ? -1 : g;
                }
            } else if (f[i] >= '0' && f[i] <= '9') {
                d.group = ParseCount(f, &i);
            } else {
                d.group = -1;
            }
        }
        if (f[i] == 'I') {
            static const struct {
                const char* text;
                int32_t size;
            } kSizes[] = {{"128", 128}, {"16", 16}, {"32", 32}, {"64", 64}, {"8", 8}};
            for (const auto& s : kSizes) {
                int32_t k = 0;
                while (s.text[k] && f[i + 1 + k] == static_cast<CH>(s.text[k])) {
                    ++k;
                }
                if (!s.text[k]) {
                    d.size = s.size;
                    i += 1 + k;
                    break;
                }
            }
        } else if (f[i] == 'l' || f[i] == 'L') {
            d.l = 1;
            ++i;
        } else if (f[i] == 'h') {
            d.h = 1;
            ++i;
        }
        if (d.left) {
            d.zero = 0;
        }

        uint32_t c = sizeof(CH) == 1 ? static_cast<uint8_t>(f[i]) : static_cast<uint16_t>(f[i]);
        if (c == 0) {
            AppendText(st->output, f + directiveStart, i - directiveStart);
            break;
        }
        if (c == '%') {
            AppendText(st->output, f + directiveStart, i - directiveStart);
            ++i;
            continue;
        }
        FORMAT_CONVERSION handler = c < 128 ? module.table[c] : nullptr;
        ++i;
        int32_t ok = 0;
        if (handler && !missing) {
            st->index = i;
            ok = d.width >= 1 ? PadField(st, &d, c, handler) : handler(st, &d, c);
        }
        if (!ok) {
            AppendText(st->output, f + directiveStart, i - directiveStart);
        }
    }
    st->index = i;
}

// ---------------------------------------------------------------------------------------------
// Integer conversions

// Reads an integer of `bits` from storage and extends it to 128 bits.
FMT_INT128 ReadInteger(const void* value, int32_t bits, bool isSigned)
{
    uint8_t raw[16] = {};
    std::memcpy(raw, value, static_cast<size_t>(bits / 8));
    if (isSigned && (raw[bits / 8 - 1] & 0x80)) {
        std::memset(raw + bits / 8, 0xFF, static_cast<size_t>(16 - bits / 8));
    }
    FMT_INT128 v;
    std::memcpy(&v.low, raw, 8);
    std::memcpy(&v.high, raw + 8, 8);
    return v;
}

int32_t IntegerBits(const FORMAT_DIRECTIVE* d)
{
    if (d->size) {
        return d->size;
    }
    return d->l ? 64 : d->h ? 16 : 32;
}

int32_t ConvertInteger(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c)
{
    const void* arg = Fmt_NextArg(st);
    if (!arg) {
        return 0;
    }
    ZQSTRINGBUFFER* out = st->output;
    const bool isSigned = c == 'd' || c == 'i';
    int32_t bits = IntegerBits(d);
    int32_t precision = Limited(d->precision);
    bool alternate = d->alternate != 0;
    if (c == 'p' || c == 'P') {
        if (!d->size && !d->l && !d->h) {
            bits = static_cast<int32_t>(sizeof(void*) * 8);
        }
        alternate = true;
        precision = 8;
    }
    FMT_INT128 v = ReadInteger(arg, bits, isSigned);

    int32_t base = 10;
    int32_t defaultGroup = 3;
    const char* prefix = "";
    switch (c) {
    case 'o':
        base = 8, defaultGroup = 4, prefix = "0";
        break;
    case 'x':
    case 'p':
        base = 16, defaultGroup = 4, prefix = "0x";
        break;
    case 'X':
    case 'P':
        base = 16, defaultGroup = 4, prefix = "0X";
        break;
    case 'b':
        base = 2, defaultGroup = 8, prefix = "0b";
        break;
    case 'B':
        base = 2, defaultGroup = 8, prefix = "0B";
        break;
    default:
        break;
    }
    const bool upper = c == 'X' || c == 'P' || c == 'B';

    bool negative = false;
    char sign = 0;
    if (isSigned) {
        if (static_cast<int64_t>(v.high) < 0) {
            negative = true;
            v = Negate(v);
            sign = '-';
        } else if (d->plus) {
            sign = '+';
        } else if (d->space) {
            sign = ' ';
        }
    }
    const int32_t prefixLength = (!isSigned && alternate) ? static_cast<int32_t>(std::strlen(prefix)) : 0;

    int32_t group = d->group > 0 ? d->group : d->group < 0 ? defaultGroup : 0;
    int32_t m;
    if (precision >= 0) {
        m = precision;
        if (group > 0 && m > 0) {
            m += (m - 1) / group;
        }
    } else if (d->zero) {
        m = d->width;
        if (negative) {
            m -= 1;
        }
        if (prefixLength && d->width > prefixLength) {
            m -= prefixLength;
        }
        if (m < 1) {
            m = 1;
        }
    } else {
        m = 1;
    }
    {
        CHUNK w(out);
        if (sign) {
            w.Put(static_cast<uint8_t>(sign));
        }
        if (prefixLength) {
            w.Text(prefix);
        }
    }
    Fmt_WriteDigits(out, v, base, upper, m, group, u',');
    return 1;
}

int32_t ConvertCount(FORMAT_STATE* st, const FORMAT_DIRECTIVE*, uint32_t)
{
    const void* arg = Fmt_NextArg(st);
    if (!arg) {
        return 0;
    }
    int32_t* target = *static_cast<int32_t* const*>(arg);
    if (target) {
        *target = st->output->length;
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Strings and characters

template <typename C>
void AppendLimited(ZQSTRINGBUFFER* out, const C* s, int32_t limit)
{
    int32_t n = 0;
    while ((limit < 0 || n < limit) && s[n]) {
        ++n;
    }
    AppendText(out, s, n);
}

int32_t ConvertString(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c)
{
    const void* arg = Fmt_NextArg(st);
    if (!arg) {
        return 0;
    }
    bool wide = (c == 's') == (st->charWidth == 2);
    if (d->size == 8) {
        wide = false;
    } else if (d->size == 16) {
        wide = true;
    }
    if (d->precision == 0) {
        return 1;
    }
    const void* s = *static_cast<const void* const*>(arg);
    if (!s) {
        AppendLimited(st->output, "(null)", d->precision);
    } else if (wide) {
        AppendLimited(st->output, static_cast<const char16_t*>(s), d->precision);
    } else {
        AppendLimited(st->output, static_cast<const char*>(s), d->precision);
    }
    return 1;
}

int32_t ConvertChar(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c)
{
    const void* arg = Fmt_NextArg(st);
    if (!arg) {
        return 0;
    }
    bool wide = (c == 'c') == (st->charWidth == 2);
    if (d->size == 8) {
        wide = false;
    } else if (d->size == 16) {
        wide = true;
    }
    char16_t ch = wide ? *static_cast<const char16_t*>(arg) : static_cast<uint8_t>(*static_cast<const char*>(arg));
    st->output->AppendWideChar(ch);
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Floating point: exact decimal digits of the binary value, then rounding and layout.

struct DIGITS {
    char d[132];
    int32_t n;        // digits held
    int32_t e;        // decimal exponent of d[0]
};

// A non-negative integer in base 10^9 limbs, least significant first.
struct BIG {
    uint32_t limb[100];
    int32_t n;

    void Multiply(uint32_t factor)
    {
        uint64_t carry = 0;
        for (int32_t i = 0; i < n; ++i) {
            uint64_t t = static_cast<uint64_t>(limb[i]) * factor + carry;
            carry = t / 1000000000u;
            limb[i] = static_cast<uint32_t>(t - carry * 1000000000u);
        }
        while (carry) {
            limb[n++] = static_cast<uint32_t>(carry % 1000000000u);
            carry /= 1000000000u;
        }
    }
};

int32_t DecimalLength(uint32_t v)
{
    int32_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// value = mantissa * 2^exp2; keeps at most maxDigits digits (cut, not rounded).
void ToDigits(uint64_t mantissa, int32_t exp2, int32_t maxDigits, DIGITS* out)
{
    if (mantissa == 0) {
        out->d[0] = '0';
        out->n = 1;
        out->e = 0;
        return;
    }
    while ((mantissa & 1) == 0 && exp2 < 0) {
        mantissa >>= 1;
        ++exp2;
    }
    BIG big;
    big.n = 0;
    while (mantissa) {
        big.limb[big.n++] = static_cast<uint32_t>(mantissa % 1000000000u);
        mantissa /= 1000000000u;
    }
    int32_t decimalShift = 0;
    if (exp2 > 0) {
        for (int32_t k = exp2; k > 0; k -= 31) {
            big.Multiply(1u << (k < 31 ? k : 31));
        }
    } else if (exp2 < 0) {
        // m / 2^k = m * 5^k / 10^k
        int32_t k = -exp2;
        decimalShift = exp2;
        for (; k >= 13; k -= 13) {
            big.Multiply(1220703125u);
        }
        uint32_t rest = 1;
        for (; k > 0; --k) {
            rest *= 5;
        }
        if (rest > 1) {
            big.Multiply(rest);
        }
    }
    uint32_t top = big.limb[big.n - 1];
    int32_t topLength = DecimalLength(top);
    int32_t total = topLength + 9 * (big.n - 1);
    out->e = total - 1 + decimalShift;
    int32_t n = 0;
    char tmp[10];
    for (int32_t i = topLength - 1; i >= 0; --i) {
        tmp[i] = static_cast<char>('0' + top % 10);
        top /= 10;
    }
    for (int32_t i = 0; i < topLength && n < maxDigits; ++i) {
        out->d[n++] = tmp[i];
    }
    for (int32_t l = big.n - 2; l >= 0 && n < maxDigits; --l) {
        uint32_t v = big.limb[l];
        for (int32_t i = 8; i >= 0; --i) {
            tmp[i] = static_cast<char>('0' + v % 10);
            v /= 10;
        }
        for (int32_t i = 0; i < 9 && n < maxDigits; ++i) {
            out->d[n++] = tmp[i];
        }
    }
    out->n = n;
}

// Keeps `kept` digits, rounding half up at the first dropped one unless p is 0 or that digit
// would lie before the first digit.
void RoundDigits(DIGITS* D, int32_t kept, int32_t p)
{
    if (kept < 0) {
        D->n = 0;
    } else if (kept < D->n) {
        if (p > 0 && D->d[kept] >= '5') {
            int32_t i = kept - 1;
            while (i >= 0 && D->d[i] == '9') {
                --i;
            }
            if (i < 0) {
                D->d[0] = '1';
                D->n = 1;
                D->e += 1;
            } else {
                D->d[i] += 1;
                D->n = i + 1;
            }
        } else {
            D->n = kept;
        }
    }
    while (D->n > 0 && D->d[D->n - 1] == '0') {
        --D->n;
    }
}

void WriteNumber(ZQSTRINGBUFFER* out, bool negative, const char* special, DIGITS* D, const FORMAT_FLOAT_SPEC* s)
{
    CHUNK w(out);
    int32_t width = Limited(s->width);
    if (negative) {
        w.Put('-');
        --width;
    } else if (s->plus) {
        w.Put('+');
        --width;
    } else if (s->space) {
        w.Put(' ');
        --width;
    }
    if (special) {
        w.Text(special);
        return;
    }
    const int32_t p = s->precision < 0 ? 6 : Limited(s->precision);
    const uint32_t mode = s->mode;
    int64_t kept64 = mode == 'f' ? static_cast<int64_t>(D->e) + 1 + p : static_cast<int64_t>(p) + 1;
    int32_t kept = kept64 > 1000 ? 1000 : static_cast<int32_t>(kept64);
    RoundDigits(D, kept, p);
    auto digit = [D](int64_t idx) -> uint32_t { return (idx >= 0 && idx < D->n) ? static_cast<uint32_t>(D->d[idx]) : '0'; };

    const bool exponential = mode == 'e' || (mode == 'g' && (D->e < -3 || D->e >= p));
    if (!exponential) {
        const int32_t e = D->e;
        int32_t intDigits = e >= 0 ? e + 1 : 1;
        int32_t decimals;
        if (mode == 'f') {
            decimals = p;
        } else {
            decimals = D->n - (e + 1);
            if (decimals < 0) {
                decimals = 0;
            }
        }
        if (s->zero && static_cast<int64_t>(intDigits) + decimals < width) {
            intDigits = width - decimals;
        }
        for (int32_t j = intDigits - 1; j >= 0; --j) {
            w.Put(digit(static_cast<int64_t>(e) - j));
            if (s->group > 0 && j > 0 && j % s->group == 0) {
                w.Put(s->separator);
            }
        }
        if (decimals > 0) {
            w.Put(s->point);
        }
        for (int32_t k = 1; k <= decimals; ++k) {
            w.Put(digit(static_cast<int64_t>(e) + k));
        }
        return;
    }

    const bool general = mode == 'g';
    int32_t further = general ? (D->n > 1 ? D->n - 1 : 0) : p;
    int32_t exp = D->e;
    uint32_t magnitude = static_cast<uint32_t>(exp < 0 ? -exp : exp);
    int32_t expDigits = DecimalLength(magnitude);
    const int32_t minExpDigits = general ? 1 : 3;
    if (expDigits < minExpDigits) {
        expDigits = minExpDigits;
    }
    int32_t signLength = (exp < 0 || !general) ? 1 : 0;
    if (s->zero) {
        int64_t body = 3 + static_cast<int64_t>(further) + signLength + expDigits;
        for (int64_t z = body; z < width; ++z) {
            w.Put('0');
        }
    }
    w.Put(digit(0));
    w.Put(s->point);
    for (int32_t k = 1; k <= further; ++k) {
        w.Put(digit(k));
    }
    w.Put(s->upper ? 'E' : 'e');
    if (exp < 0) {
        w.Put('-');
    } else if (!general) {
        w.Put('+');
    }
    char tmp[12];
    for (int32_t i = expDigits - 1; i >= 0; --i) {
        tmp[i] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    }
    for (int32_t i = 0; i < expDigits; ++i) {
        w.Put(static_cast<uint8_t>(tmp[i]));
    }
}

int32_t ConvertFloat(FORMAT_STATE* st, const FORMAT_DIRECTIVE* d, uint32_t c)
{
    const void* arg = Fmt_NextArg(st);
    if (!arg) {
        return 0;
    }
    FORMAT_FLOAT_SPEC s = {};
    s.mode = (c == 'f') ? 'f' : (c == 'e' || c == 'E') ? 'e' : 'g';
    s.upper = (c == 'E' || c == 'G') ? 1 : 0;
    s.plus = d->plus;
    s.space = d->space;
    s.zero = d->zero;
    s.width = d->width;
    s.precision = d->precision;
    s.group = d->group > 0 ? d->group : d->group < 0 ? 3 : 0;
    s.separator = u',';
    s.point = u'.';
    if (d->l || d->size == 64) {
        Fmt_WriteDouble(st->output, *static_cast<const double*>(arg), &s);
    } else {
        Fmt_WriteFloat(st->output, *static_cast<const float*>(arg), &s);
    }
    return 1;
}

// ---------------------------------------------------------------------------------------------
// Composite formatting

int32_t ComposeCore(ZQSTRINGBUFFER* out, const char16_t* f, FORMAT_ARGS* args)
{
    if (!f) {
        return out->length;
    }
    int32_t i = 0;
    for (;;) {
        int32_t start = i;
        while (f[i] && f[i] != u'{' && !(f[i] == u'\\' && (f[i + 1] == u'{' || f[i + 1] == u'}'))) {
            ++i;
        }
        AppendText(out, f + start, i - start);
        if (!f[i]) {
            break;
        }
        if (f[i] == u'\\') {
            out->AppendWideChar(f[i + 1]);
            i += 2;
            continue;
        }
        const int32_t placeholder = i++;
        int32_t index = ParseCount(f, &i);
        int32_t width = 0;
        int32_t left = 0;
        if (f[i] == u',') {
            ++i;
            if (f[i] == u'-') {
                left = 1;
                ++i;
            } else if (f[i] == u'+') {
                ++i;
            }
            width = Limited(ParseCount(f, &i));
        }
        const char16_t* spec = nullptr;
        if (f[i] == u':') {
            spec = f + ++i;
        }
        while (f[i] && f[i] != u'}') {
            ++i;
        }
        if (f[i] == u'}') {
            ++i;
        }
        const FORMAT_ARG* entry = (args && index >= 0 && index < args->count) ? &Fmt_ArgEntries(args)[index] : nullptr;
        if (entry && entry->formatter) {
            if (width >= 1) {
                Fmt_WriteJustified(width, out, entry->formatter, entry->value, spec, left);
            } else {
                entry->formatter(out, entry->value, spec);
            }
        } else {
            AppendText(out, f + placeholder, i - placeholder);
        }
    }
    return out->length;
}

int32_t LengthWithin(const char16_t* s, int32_t capacity)
{
    int32_t n = 0;
    while (n < capacity && s[n]) {
        ++n;
    }
    return n;
}

int32_t LengthWithin(const char* s, int32_t capacity)
{
    int32_t n = 0;
    while (n < capacity && s[n]) {
        ++n;
    }
    return n;
}

int32_t RunInto(ZQSTRINGBUFFER* out, const void* format, int32_t charWidth, FORMAT_ARGS* args)
{
    FORMAT_STATE st = {charWidth, format, 0, args, out};
    Fmt_Run(&st);
    return out->length;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

int32_t Fmt_RegisterConversion(uint32_t character, FORMAT_CONVERSION handler)
{
    if (character == 0 || character >= 128 || std::strchr("0123456789 -+_#*.,lLIh", static_cast<int>(character))) {
        return 0;
    }
    Module().table[character] = handler;
    return 1;
}

const void* Fmt_NextArg(FORMAT_STATE* state)
{
    FORMAT_ARGS* args = state->args;
    if (!args || args->next < 0 || args->next >= args->count) {
        return nullptr;
    }
    return Fmt_ArgEntries(args)[args->next++].value;
}

void Fmt_Run(FORMAT_STATE* state)
{
    if (state->charWidth == 1) {
        RunEngine<char>(state);
    } else {
        RunEngine<char16_t>(state);
    }
}

void Fmt_RunWide(FORMAT_STATE* state)
{
    state->charWidth = 2;
    Fmt_Run(state);
}

void Fmt_RunFormat(FORMAT_STATE* state, const void* format, FORMAT_ARGS* args)
{
    state->format = format;
    state->index = 0;
    state->args = args;
    ResetArgs(args);
    Fmt_Run(state);
}

int32_t Fmt_PrintArgs(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    return RunInto(&out, format, 2, args);
}

int32_t Fmt_Print(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return Fmt_PrintArgs(buffer, capacity, format, args);
}

int32_t Fmt_PrintNarrowArgs(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    return RunInto(&out, format, 2, args);
}

int32_t Fmt_PrintNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return Fmt_PrintNarrowArgs(buffer, capacity, format, args);
}

int32_t Fmt_PrintAppend(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    ZQSTRINGBUFFER out(buffer, capacity, buffer ? LengthWithin(buffer, capacity) : 0);
    return RunInto(&out, format, 2, args);
}

int32_t Fmt_PrintAppendNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    ZQSTRINGBUFFER out(buffer, capacity, buffer ? LengthWithin(buffer, capacity) : 0);
    return RunInto(&out, format, 2, args);
}

const char16_t* Fmt_PrintStaticArgs(const char16_t* format, FORMAT_ARGS* args)
{
    char16_t* shared = Module().shared;
    Fmt_PrintArgs(shared, 512, format, args);
    return shared;
}

const char16_t* Fmt_PrintStatic(const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return Fmt_PrintStaticArgs(format, args);
}

int32_t Fmt_PrintUnboundedArgs(char16_t* buffer, const char16_t* format, FORMAT_ARGS* args)
{
    return Fmt_PrintArgs(buffer, STRINGBUFFER_MAX_CAPACITY, format, args);
}

int32_t Fmt_PrintUnbounded(char16_t* buffer, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return Fmt_PrintUnboundedArgs(buffer, format, args);
}

int32_t Fmt_PrintAppendUnbounded(char16_t* buffer, const char16_t* format, FORMAT_ARGS* args)
{
    return Fmt_PrintAppend(buffer, STRINGBUFFER_MAX_CAPACITY, format, args);
}

int32_t StringBuffer_PrintArgs(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args)
{
    return RunInto(output, format, 2, args);
}

int32_t StringBuffer_Print(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return RunInto(output, format, 2, args);
}

int32_t StringBuffer_PrintNarrowFormatArgs(ZQSTRINGBUFFER* output, const char* format, FORMAT_ARGS* args)
{
    return RunInto(output, format, 1, args);
}

int32_t StringBuffer_PrintNarrowFormat(ZQSTRINGBUFFER* output, const char* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return RunInto(output, format, 1, args);
}

int32_t StringBuffer_ComposeArgs(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args)
{
    return ComposeCore(output, format, args);
}

int32_t StringBuffer_Compose(ZQSTRINGBUFFER* output, const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return ComposeCore(output, format, args);
}

int32_t Fmt_Compose(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    return StringBuffer_Compose(&out, format, args);
}

int32_t Fmt_ComposeNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ZQSTRINGBUFFER out(buffer, capacity);
    return StringBuffer_Compose(&out, format, args);
}

int32_t Fmt_ComposeAppend(char16_t* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ZQSTRINGBUFFER out(buffer, capacity, buffer ? LengthWithin(buffer, capacity) : 0);
    return StringBuffer_Compose(&out, format, args);
}

int32_t Fmt_ComposeAppendNarrow(char* buffer, int32_t capacity, const char16_t* format, FORMAT_ARGS* args)
{
    ZQSTRINGBUFFER out(buffer, capacity, buffer ? LengthWithin(buffer, capacity) : 0);
    return StringBuffer_Compose(&out, format, args);
}

const char16_t* Fmt_ComposeStaticArgs(const char16_t* format, FORMAT_ARGS* args)
{
    char16_t* shared = Module().shared;
    ZQSTRINGBUFFER out(shared, 512);
    ComposeCore(&out, format, args);
    return shared;
}

const char16_t* Fmt_ComposeStatic(const char16_t* format, FORMAT_ARGS* args)
{
    ResetArgs(args);
    return Fmt_ComposeStaticArgs(format, args);
}

// ---------------------------------------------------------------------------------------------

ZQSTRING_JUSTIFIER::ZQSTRING_JUSTIFIER(ZQSTRINGBUFFER* targetBuffer, int32_t fieldWidth, int32_t right,
                                       char16_t padChar, void* temp, int32_t tempCapacity)
    : ZQSTRINGBUFFER(static_cast<char16_t*>(nullptr), 0),
      rightAligned(right ? 1 : 0),
      width(fieldWidth),
      flushCount(0),
      pad(padChar),
      target(targetBuffer)
{
    if (target->wide) {
        StringBuffer_ResetWide(this, static_cast<char16_t*>(temp), tempCapacity, 0);
    } else {
        StringBuffer_ResetNarrow(this, static_cast<char*>(temp), tempCapacity, 0);
    }
}

void ZQSTRING_JUSTIFIER::Flush()
{
    target->AppendBuffer(this);
    length = 0;
    ++flushCount;
}

ZQSTRING_JUSTIFIER::~ZQSTRING_JUSTIFIER()
{
    int32_t missing = (flushCount == 0 && length < width) ? width - length : 0;
    char16_t pads[64];
    for (char16_t& c : pads) {
        c = pad;
    }
    auto writePads = [&] {
        for (int32_t left = missing; left > 0; left -= 64) {
            target->AppendWide(pads, left < 64 ? left : 64);
        }
    };
    if (rightAligned) {
        writePads();
    }
    target->AppendBuffer(this);
    if (!rightAligned) {
        writePads();
    }
    length = 0;
}

void Fmt_WriteJustified(int32_t width, ZQSTRINGBUFFER* output, FORMAT_FORMATTER writer, const void* value,
                        const char16_t* spec, int32_t left)
{
    width = Limited(width);
    FIELD_TEMP temp(width, output->wide);
    ZQSTRING_JUSTIFIER field(output, width, left ? 0 : 1, u' ', temp.Data(), temp.capacity);
    writer(&field, value, spec);
}

void Fmt_WriteDigits(ZQSTRINGBUFFER* output, FMT_INT128 value, int32_t base, int32_t upper, int32_t minLength,
                     int32_t groupSize, char16_t separator)
{
    if (base < 2 || base > 16) {
        base = 10;
    }
    minLength = Limited(minLength);
    const char* alphabet = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char reversed[128];
    int32_t count = 0;
    while (!IsZero(value)) {
        reversed[count++] = alphabet[DivSmall(&value, static_cast<uint32_t>(base))];
    }
    const int32_t g = groupSize > 0 ? groupSize : 0;
    auto charsFor = [g](int64_t digits) -> int64_t { return digits + (g && digits > 0 ? (digits - 1) / g : 0); };
    // Fewest digits whose text reaches minLength characters.
    int64_t total = count;
    if (charsFor(total) < minLength) {
        total = minLength - (g ? (static_cast<int64_t>(minLength) - 1) / (g + 1) : 0);
        while (total > count && charsFor(total - 1) >= minLength) {
            --total;
        }
        while (charsFor(total) < minLength) {
            ++total;
        }
    }
    CHUNK w(output);
    for (int64_t j = total - 1; j >= 0; --j) {
        w.Put(static_cast<uint8_t>(j < count ? reversed[j] : '0'));
        if (g && j > 0 && j % g == 0) {
            w.Put(separator);
        }
    }
}

void Fmt_WriteFloat(ZQSTRINGBUFFER* output, float value, const FORMAT_FLOAT_SPEC* spec)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const bool negative = (bits >> 31) != 0;
    const uint32_t exponent = (bits >> 23) & 0xFF;
    const uint32_t fraction = bits & 0x7FFFFF;
    DIGITS D;
    if (exponent == 0xFF) {
        const char* text = fraction == 0 ? "1.#INF00" : (fraction & 0x400000) ? "1.#QNAN00" : "1.#SNAN00";
        WriteNumber(output, negative, text, &D, spec);
        return;
    }
    if (exponent == 0) {
        ToDigits(fraction, -149, 64, &D);
    } else {
        ToDigits(fraction | 0x800000u, static_cast<int32_t>(exponent) - 150, 64, &D);
    }
    WriteNumber(output, negative, nullptr, &D, spec);
}

void Fmt_WriteDouble(ZQSTRINGBUFFER* output, double value, const FORMAT_FLOAT_SPEC* spec)
{
    uint64_t bits;
    std::memcpy(&bits, &value, 8);
    const bool negative = (bits >> 63) != 0;
    const uint32_t exponent = static_cast<uint32_t>(bits >> 52) & 0x7FF;
    const uint64_t fraction = bits & 0xFFFFFFFFFFFFFull;
    DIGITS D;
    if (exponent == 0x7FF) {
        const char* text = fraction == 0 ? "1.#INF00" : (fraction & 0x8000000000000ull) ? "1.#QNAN00" : "1.#SNAN00";
        WriteNumber(output, negative, text, &D, spec);
        return;
    }
    if (exponent == 0) {
        ToDigits(fraction, -1074, 128, &D);
    } else {
        ToDigits(fraction | 0x10000000000000ull, static_cast<int32_t>(exponent) - 1075, 128, &D);
    }
    WriteNumber(output, negative, nullptr, &D, spec);
}
