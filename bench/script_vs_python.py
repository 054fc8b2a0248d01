# The loop of script_vs_python.tpl, written the way a Python programmer would.
def step(n):
    return (n * 7 + 3) % 1000


def main():
    s = 'the quick brown fox jumps over the lazy dog'
    total = 0
    for i in range(1, 1000001):
        total = total + step(i) + i // 3
        start = i % 30
        t = s[start:start + 8] + str(i % 10)
        p = t.find('o') + 1
        total = total + p + len(t)
    print(total, end='')


main()
