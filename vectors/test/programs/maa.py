"""A small MAA on Python's integers, for the examples and tests of maa-vectors probe."""
M = 0xFFFFFFFF
A, B, C, D = 0x02040801, 0x00804021, 0xBFEF7FDF, 0x7DFEFBFF


def mul1(a, b):  # modulo 2^32 - 1: u + l, plus the carry
    p = a * b
    t = (p >> 32) + (p & M)
    return (t & M) + (t >> 32)


def mul2(a, b):  # modulo 2^32 - 2: 2u + l, plus 2 for each carry
    p = a * b
    u, l = p >> 32, p & M  # noqa: E741 (l: the product's lower word, as in 2u + l above)
    t = ((2 * u) & M) + 2 * (u >> 31) + l
    return (t & M) + 2 * (t >> 32)


def mul2a(a, b):  # MUL2 for a product whose upper word is below 2^31
    p = a * b
    t = ((2 * (p >> 32)) & M) + (p & M)
    return (t & M) + 2 * (t >> 32)


def byt(x, y):  # bytes 00 and FF replaced from the running pattern
    b = list((x << 32 | y).to_bytes(8, "big"))
    p = 0
    for i in range(8):
        p *= 2
        if b[i] in (0, 0xFF):
            p += 1
            b[i] ^= p
    return int.from_bytes(bytes(b[:4]), "big"), int.from_bytes(bytes(b[4:]), "big"), p


def prelude(j, k):
    j1, k1, p = byt(j, k)
    q = (p + 1) * (p + 1) & M
    j2 = mul1(j1, j1), mul2(j1, j1)
    j4 = mul1(j2[0], j2[0]), mul2(j2[1], j2[1])
    j6 = mul1(j2[0], j4[0]), mul2(j2[1], j4[1])
    j8 = mul1(j2[0], j6[0]), mul2(j2[1], j6[1])
    k2 = mul1(k1, k1), mul2(k1, k1)
    k4 = mul1(k2[0], k2[0]), mul2(k2[1], k2[1])
    k5 = mul1(k1, k4[0]), mul2(k1, k4[1])
    k7 = mul1(k2[0], k5[0]), mul2(k2[1], k5[1])
    k9 = mul1(k2[0], k7[0]), mul2(k2[1], k7[1])
    h5 = mul2(k5[0] ^ k5[1], q)
    x0, y0, _ = byt(j4[0] ^ j4[1], h5)
    v0, w, _ = byt(j6[0] ^ j6[1], k7[0] ^ k7[1])
    s, t, _ = byt(j8[0] ^ j8[1], k9[0] ^ k9[1])
    return x0, y0, v0, w, s, t


def step(x, y, v, w, m):
    v = (v << 1 | v >> 31) & M
    e = v ^ w
    x, y = x ^ m, y ^ m
    f = ((e + y) & M | A) & C
    g = ((e + x) & M | B) & D
    return mul1(x, f), mul2a(y, g), v


def values(j, k, blocks):
    """Every value of the authentication by the names of maa-vectors: X0 ... Z."""
    x0, y0, v0, w, s, t = prelude(j, k)
    named = {"X0": x0, "Y0": y0, "V0": v0, "W": w, "S": s, "T": t}
    x, y, v = x0, y0, v0
    for i, m in enumerate(blocks, 1):
        x, y, v = step(x, y, v, w, m)
        named.update({f"V{i}": v, f"X{i}": x, f"Y{i}": y})
    x, y, v = step(x, y, v, w, s)
    named.update(X_S=x, Y_S=y)
    x, y, v = step(x, y, v, w, t)
    named.update(X_T=x, Y_T=y, Z=x ^ y)
    return named


def authenticate(j, k, blocks):
    return values(j, k, blocks)["Z"]
