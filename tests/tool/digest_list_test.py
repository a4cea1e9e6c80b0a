"""Lists of digests of the command-line tool, written and checked, both ways with sha256sum and its kin."""
import hashlib
import json
import os
import subprocess

from tool_harness import TOOL, ToolTest, main, openssl, read, write, zul

ABC, EMPTY = (hashlib.sha256(data).hexdigest() for data in (b"abc", b""))


def coreutils(algorithm, *arguments, stdin=b""):
    return subprocess.run([algorithm + "sum", *arguments], input=stdin, capture_output=True)


class Lists(ToolTest):
    def prepare(self):
        for folder in ("tree/b", "tree/a/deep", "tree/empty"):
            os.makedirs(folder)
        for name in ("tree/b/1", "tree/b.txt", "tree/a/deep/2", "tree/a/ two  blanks", "tree/\u0142\u20ac\u65e5 (x).bin", "tree/B", "tree/*-x"):
            if len(TOOL) > 1 and "*" in name:
                continue
            write(name, name.encode())
        if len(TOOL) > 1:
            return
        for name in ("tree/a/line\nend", "tree/a/back\\slash", "tree/\\n", "tree/carriage\rreturn", "tree/#comment"):
            write(name, name.encode())

    def names(self):
        return sorted((os.path.join(at, name) for at, _, names in os.walk("tree") for name in names), key=os.fsencode)

    def check(self, status, expected, *arguments, stdin=b"", says=b""):
        """The lines of a check and what standard error begins with."""
        result = zul(*arguments, stdin=stdin)
        self.assertEqual((result.returncode, result.stdout.decode().splitlines()), (status, expected), (arguments, result.stderr))
        self.assertIn(says, result.stderr)

    def test_folders(self):
        made = self.done("hash sha256 -r tree")
        names = self.names()
        escapes = {name: name.replace("\\", "\\\\").replace("\n", "\\n").replace("\r", "\\r") for name in names}
        expected = "".join(f"{chr(92) * (escapes[name] != name)}{hashlib.sha256(read(name)).hexdigest()}  {escapes[name]}\n"
                           for name in names)
        self.assertEqual(made.decode(), expected)
        self.assertEqual(coreutils("sha256", "--strict", "-c", stdin=made).returncode, 0)
        self.check(0, [], "hash sha256 --quiet -c -", stdin=made)
        self.assertEqual(self.done("hash sha256 --recursive tree/"), made)
        self.assertEqual(self.done("hash -r tree/"), made)
        self.check(0, [], "hash --quiet -c -", stdin=made)
        self.assertEqual(self.done("hash sha256 -r in.bin tree/b"), self.done("hash sha256 in.bin tree/b/1"))
        self.assertEqual(self.done("hash sha256 -r tree/empty"), b"")
        if len(TOOL) > 1:
            self.assertEqual(self.done("hash sha256 -r", "tree\\b"), self.done("hash sha256 tree/b/1"))
        self.refused(1, "hash sha256 tree")
        self.refused(1, "hash sha256 -r missing")

    def test_links_and_special_files(self):
        if len(TOOL) > 1:
            self.skipTest("Wine shows a link as what it leads to")
        names = [*self.names(), "tree/a/link"]
        for link, target in (("loop", ".."), ("dangling", "nowhere"), ("a/link", "../b/1")):
            os.symlink(target, "tree/" + link)
        os.mkfifo("tree/pipe")
        result = zul("hash sha1 -r tree")
        self.assertEqual((result.returncode, result.stdout), (0, self.done("hash sha1", *sorted(names, key=os.fsencode))))
        self.assertEqual(sorted(result.stderr.decode().splitlines()), [
            "zul: warning: tree/dangling: left out, since it is no file", "zul: warning: tree/loop: a link to a folder is not followed",
            "zul: warning: tree/pipe: left out, since it is no file"])
        start = os.getcwd()
        for _ in range(25):  # longer than any path that the system opens
            os.mkdir("d" * 200)
            os.chdir("d" * 200)
        os.chdir(start)
        result = zul("hash sha1 --json -r", "d" * 200)
        self.assertEqual((result.returncode, [each["error"]["code"] for each in json.loads(result.stdout)["files"]]), (1, [1]))
        os.symlink("tree/b", "folder")
        self.assertEqual(self.done("hash sha1 -r folder"), self.done("hash sha1 folder/1"))

    def test_forms_of_lines(self):
        write("abc", b"abc")
        forms = [f"{ABC}  abc", f"{ABC} *abc", f"{ABC.upper()} abc", f"SHA256 (abc) = {ABC}", f"  {ABC}\t abc", f"SHA2-256(abc)= {ABC}",
                 f"sha-256 (abc) = {ABC}", f"{ABC}  abc\r", f"\\{ABC}  abc"]
        self.check(0, ["abc: OK"] * len(forms), "hash sha256 --check -", stdin="\n".join(forms).encode())
        self.check(0, ["abc: OK"], "hash --check -", stdin=f"\ufeffSHA256 (abc) = {ABC}\r\n\r\n# a comment\r\n".encode())
        self.check(0, ["abc: OK"], "hash --check -", stdin=(hashlib.sha1(b"abc").hexdigest() + "  abc").encode())
        self.check(0, ["abc: OK"], "hash shake128 --check -", stdin=(hashlib.shake_128(b"abc").hexdigest(7) + "  abc\n").encode())
        bad = [ABC, f"{ABC}  ", f"{ABC[2:]}  abc", f"{ABC}xabc", f"\\{ABC}  ab\\c", f"\\{ABC}  abc\\", "SHA256 (abc)", f"SHA256 (abc) {ABC}",
               f"SHA256 () = {ABC}", f"SHA256 (abc) = {ABC}0", f"SHA512 (abc) = {ABC}", f"BLAKE2b (abc) = {ABC}", f"(abc) = {ABC}", "words",
               f"{ABC}  a\0bc", f"{ABC[:-1]}g  abc"]
        for some in (bad[:8], bad[8:]):
            result = zul("hash sha256 --check -", stdin="\n".join([f"{ABC}  abc", *some]).encode())
            self.assertEqual((result.returncode, result.stdout), (0, b"abc: OK\n"), result.stderr)
            self.assertEqual(result.stderr.decode().splitlines(), [
                "zul: warning: standard input: 8 of 9 lines hold no digest, or one of another algorithm: line 2, 3, 4, 5, 6, 7, 8, 9"])
        self.check(1, [], "hash sha256 --check -", stdin="\n".join(bad).encode(), says=b"error 20")

    def test_the_algorithm(self):
        write("abc", b"abc")
        for name, other in (("md5", "md2"), ("sha256", "sha3-256"), ("sha224", "sha3-224"), ("sha384", "sha3-384"), ("sha512", "sha3-512")):
            line = (hashlib.new(name, b"abc").hexdigest() + "  abc\n").encode()
            self.check(0, ["abc: OK"], "hash", name, "--check", "-", stdin=line)
            self.check(1, ["abc: FAILED"], "hash", other, "--check", "-", stdin=line)
            self.check(0, ["abc: OK"], "hash", "--check", write("list", line))
            self.check(0, ["abc: OK"], "hash --check -", stdin=coreutils(name, "--tag", "abc").stdout)
        self.check(0, ["abc: OK"], "hash --check -", stdin=openssl("sha3-256 abc"))
        for words, says in (("--check list in.bin abc", "unknown digest 'in.bin'"), ("sha1 abc --check list", "no other FILE"), ("sha1 -r --check list", "no other FILE"),
                            ("sha1 -r", "needs a folder"), ("sha1 --quiet abc", "go with --check"), ("sha1 --check - --check -", "one thing"),
                            ("shake128 --length=9 --check list", "no other FILE"), ("", "ALG is required")):
            self.wrong_usage(says, *("hash " + words).split())

    def test_verdicts(self):
        write("good", b"abc")
        write("bad", b"abd")
        lines = {name: f"{ABC}  {name}\n" for name in ("good", "bad", "gone", ".")}

        def check(status, names, expected, *options, says=b""):
            self.check(status, expected, "hash sha256 --check list", *options, says=says)
            if "." not in names:
                self.assertEqual(coreutils("sha256", "-c", "list", *options).returncode, status)
        for names, options, status, expected in (
                ("good", [], 0, ["good: OK"]), ("good bad", [], 1, ["good: OK", "bad: FAILED"]), ("good bad", ["--quiet"], 1, ["bad: FAILED"]),
                ("gone good", [], 1, ["gone: FAILED open or read", "good: OK"]), ("gone good", ["--ignore-missing"], 0, ["good: OK"]),
                ("gone", ["--ignore-missing"], 1, []), ("good .", ["--ignore-missing"], 1, ["good: OK", ".: FAILED open or read"])):
            write("list", "".join(lines[name] for name in names.split()).encode())
            check(status, names.split(), expected, *options)
        write("other", lines["good"].encode())
        self.check(1, ["gone: FAILED open or read", "good: OK"], "hash sha256 --check list --check other".replace("list", write("gone.list", lines["gone"].encode())))
        self.refused(1, "hash sha256 --check nowhere")
        self.check(1, ["-: FAILED open or read"], "hash sha256 --check -", stdin=f"{EMPTY}  -".encode())
        self.check(0, ["-: OK"], "hash sha256 --check", write("input", f"{EMPTY}  -".encode()))
        self.check(1, [], "hash sha256 --check -", stdin=b"x\n" * 30, says=b": 30 of 30 lines hold no digest, or one of another algorithm: line 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 ...")

    def test_text_mode(self):
        write("dos", b"a\r\nb")
        line = self.done("hash sha256 --text dos")
        self.check(0, ["dos: OK"], "hash sha256 --text --check -", stdin=line)
        self.check(1, ["dos: FAILED"], "hash sha256 --check -", stdin=line)

    def test_what_sha256sum_writes(self):
        for options in ([], ["-b"], ["--tag"]):
            made = coreutils("sha512", *options, "--", *self.names()).stdout
            result = zul("hash sha512 --check -", stdin=made)
            self.assertEqual((result.returncode, result.stdout.count(b": OK\n"), result.stderr), (0, len(self.names()), b""))

    def test_a_name_steers_no_terminal(self):
        if len(TOOL) > 1:
            self.skipTest("no such names there")
        name = "a\x1b[2J\nb\\"
        write(name, b"abc")
        self.check(0, ["\\a?[2J\\nb\\\\: OK"], "hash sha256 --check -", stdin=self.done("hash sha256", name))
        self.wrong_usage("unknown digest '?[2J?'", "hash", "\x1b[2J\x7f", name)
        for secret in ("AGE-SECRET-KEY-1QQQ", "age-secret-key-1qqq", "# created: 2026\nAGE-SECRET-KEY-1QQQ", "-----BEGIN PRIVATE KEY-----"):
            self.refused(1, "hash", "sha1", "--", secret, says="zul: a private key in place of a file's name:")


if __name__ == "__main__":
    main()
