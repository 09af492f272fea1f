#!/usr/bin/env bash
# Kills and load on one database (not part of CI; minutes of work):
#  1. KILLS (100) random SIGKILLs each during a statement import, a transfer, a month creation,
#     a Synchro posting, a backup and a restore, every one through kasomir-cli; after each phase
#     PRAGMA integrity_check and a count of half-written operations (an import, a posted file or a
#     month whose documents are neither all there nor none, a transfer with one half, a backup
#     copy that does not open, a restore that is neither the old nor the new data).
#  2. LOAD_SECONDS (90) of 2 importers, 3 document writers, 2 transfer loops, 2 Synchro posters and
#     2 readers on the same file, counting failed commands and those failing with a busy database.
# Prints the figures; exit 1 when any half-written operation, integrity failure or busy error.
#   KILLS=20 LOAD_SECONDS=30 scripts/fault-check.sh      a shorter run
set -euo pipefail
cd "$(dirname "$0")/.."
CLI=${KASOMIR_CLI:-$PWD/build/bin/kasomir-cli}
[ -x "$CLI" ] || { echo "fault-check: build first (scripts/build.sh): $CLI missing" >&2; exit 2; }
export CLI KILLS=${KILLS:-100} LOAD_SECONDS=${LOAD_SECONDS:-90}
exec python3 - <<'PY'
import os, random, shutil, signal, sqlite3, subprocess, sys, tempfile, threading, time

CLI = os.environ['CLI']
KILLS = int(os.environ['KILLS'])
LOAD = int(os.environ['LOAD_SECONDS'])
rng = random.Random(int(os.environ.get('FAULT_SEED', '20080305')))
home = tempfile.mkdtemp(prefix='kasomir-fault-')
runtime = tempfile.mkdtemp(prefix='kasomir-fault-run-')
os.chmod(runtime, 0o700)
env = dict(os.environ, KASOMIR_BATCH='1', XDG_RUNTIME_DIR=runtime, QT_QPA_PLATFORM='offscreen')
env.pop('KASOMIR_HOME', None)
DB = os.path.join(home, 'Shared', 'kasomir.sqlite')
BUSY_WORDS = ('zajęta', 'locked', 'busy')
figures = {}

def args_of(*a):
    return [CLI, '--home', home, '--profile', 'Dom', *a]

def cli(*a, check=True):
    r = subprocess.run(args_of(*a), env=env, capture_output=True, text=True, timeout=300)
    if check and r.returncode != 0:
        sys.exit('fault-check: %s failed: %s' % (' '.join(a), r.stderr.strip()))
    return r

def killed(*a, window):
    """Starts the command and kills it at a random moment of its usual run time."""
    p = subprocess.Popen(args_of(*a), env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0, window))
    was_running = p.poll() is None
    if was_running:
        p.send_signal(signal.SIGKILL)
    p.wait()
    return was_running

def timed(*a):
    start = time.monotonic()
    cli(*a)
    return max(time.monotonic() - start, 0.02) * 1.2

def query(sql, params=(), db=DB):
    con = sqlite3.connect('file:%s?mode=ro' % db, uri=True, timeout=60)
    try:
        return con.execute(sql, params).fetchall()
    finally:
        con.close()

def integrity(db=DB):
    return query('PRAGMA integrity_check', db=db) == [('ok',)]

def statement(path, rows, tag):
    head = '"Id","Data księgowania","Data zlecona","Typ transakcji","Kwota","Waluta","Saldo po transakcji",' \
           '"Rachunek nadawcy/odbiorcy","Nazwa nadawcy/odbiorcy","Tytuł(1)","Tytuł(2)","Tytuł(3)","Tytuł(4)"'
    lines = [head] + ['"%d","2008-03-05","2008-03-04","Przelew z rachunku","-%d.%02d","PLN","0.00","12 3456",'
                      '"Jan Kowalski","%s %d","nr %d","",""' % (i + 1, i % 500 + 1, i % 100, tag, i, i)
                      for i in range(rows)]
    with open(path, 'wb') as f:
        f.write(('\r\n'.join(lines) + '\r\n').encode('cp1250'))

def payments(path, rows, tag):
    lines = ['"PaymentValue","PaymentDate","PaymentTitle","PaymentContact","PaymentCategory","PaymentMethod"']
    lines += ['-%d.%02d,08-03-05,"%s-%d","Sklep","Żywność","GOTÓWKA"' % (i % 90 + 1, i % 100, tag, i)
              for i in range(rows)]
    with open(path, 'w', encoding='utf-8') as f:
        f.write('\r\n'.join(lines) + '\r\n')

def documents_of(account):
    return query('SELECT COUNT(*) FROM Documents d JOIN Accounts a ON a.ID = d.DAI WHERE a.ANS = ?',
                 (account,))[0][0]

def phase(name, half, integrity_ok, kills):
    figures[name] = (kills, half, integrity_ok)
    print('%-18s kills %3d   half-written %d   integrity %s' % (name, kills, half, 'ok' if integrity_ok else 'FAILED'),
          flush=True)

work = os.path.join(home, 'work')
os.makedirs(work)
cli('init')
cli('account', 'add', 'bank', '--name', 'Konto', '--bank', 'mBank', '--default')
cli('account', 'add', 'cash', '--name', 'Portfel')
cli('category', 'list')  # the profile's first use copies the default categories
cli('doc', 'add', '--account', 'Konto', '--category', 'Inne wydatki', '--contact', 'Sklep', '--date', '2024-01-02',
    '--value', '-5')  # and the contact
for n in range(3):
    cli('schedule', 'add', '--name', 'Opłata %d' % n, '--account', 'Konto', '--category', 'Czynsz',
        '--contact', 'Sklep', '--start', '2000-01-01', '--every', 'month', '--count', '-1', '--value', '-%d' % (n + 10))

# --- Import -----------------------------------------------------------------------------------------
ROWS = 2000
half = 0
kills = 0
for i in range(KILLS):
    account = 'Import %d' % i
    cli('account', 'add', 'bank', '--name', account, '--bank', 'mBank')
    base = documents_of(account)
    path = os.path.join(work, 'statement-%d.csv' % i)
    statement(path, ROWS, 'Import%d' % i)
    if i == 0:
        window = timed('import', '--account', account, '--format', 'inteligo', path)
        continue
    kills += killed('import', '--account', account, '--format', 'inteligo', path, window=window)
    if documents_of(account) - base not in (0, ROWS):
        half += 1
phase('import', half, integrity(), kills)

# --- Transfer ---------------------------------------------------------------------------------------
window = timed('transfer', '--from', 'Konto', '--to', 'Portfel', '--value', '1', '--date', '2024-02-01')
kills = 0
for i in range(KILLS):
    kills += killed('transfer', '--from', 'Konto', '--to', 'Portfel', '--value', str(i + 1), '--date', '2024-02-01',
                    window=window)
halves = query("SELECT DNB, COUNT(*) FROM Documents WHERE DNM LIKE 'Transfer %' GROUP BY DNB HAVING COUNT(*) <> 2")
phase('transfer', len(halves), integrity(), kills)

# --- Month creation -----------------------------------------------------------------------------------
MONTHS = ['Styczeń', 'Luty', 'Marzec', 'Kwiecień', 'Maj', 'Czerwiec', 'Lipiec', 'Sierpień', 'Wrzesień',
          'Październik', 'Listopad', 'Grudzień']
window = timed('month', 'add', '2039', 'Grudzień')
kills = 0
for i in range(KILLS):
    kills += killed('month', 'add', str(2040 + i // 12), MONTHS[i % 12], window=window)
half = 0
for year in range(2040, 2040 + KILLS // 12 + 1):
    for month in range(1, 13):
        first = '%04d-%02d-01' % (year, month)
        registered = query('SELECT COUNT(*) FROM Intervals WHERE IWN = ? AND IDT = ?', ('Dom', first))[0][0]
        docs = query("SELECT COUNT(*) FROM Documents WHERE DWN = 'Dom' AND DNM LIKE 'Opłata %' AND DDT LIKE ?",
                     (first[:8] + '%',))[0][0]
        if (registered, docs) not in ((0, 0), (1, 3)):
            half += 1
phase('month creation', half, integrity(), kills)

# --- Synchro posting ------------------------------------------------------------------------------------
PAYMENTS = 300
half = 0
kills = 0
for i in range(KILLS):
    path = os.path.join(work, 'Payments-%d.csv' % i)
    payments(path, PAYMENTS, 'Synchro%d' % i)
    if i == 0:
        window = timed('synchro', 'post', path)
        continue
    kills += killed('synchro', 'post', path, window=window)
    posted = query('SELECT COUNT(*) FROM Documents WHERE DNM LIKE ?', ('Synchro%d-%%' % i,))[0][0]
    if posted not in (0, PAYMENTS):
        half += 1
phase('synchro posting', half, integrity(), kills)

# --- Backup -------------------------------------------------------------------------------------------
copies = os.path.join(home, 'kopie')
window = timed('archive', '--to', copies)
kills = 0
for i in range(KILLS):
    kills += killed('archive', '--to', copies, window=window)
    time.sleep(1.05 if i % 10 == 0 else 0)  # a new second now and then: a new copy's name
bad = [n for n in os.listdir(copies) if n.endswith('.db') and not integrity(os.path.join(copies, n))]
stale_before = [n for n in os.listdir(copies) if n.endswith('.tmp')]
cli('archive', '--to', copies)
stale_after = [n for n in os.listdir(copies) if n.endswith('.tmp')]
phase('backup', len(bad) + len(stale_after), integrity(), kills)
print('                   stale temporary copies: %d before the next backup, %d after it' %
      (len(stale_before), len(stale_after)))

# --- Restore ------------------------------------------------------------------------------------------
older = cli('archive', '--to', os.path.join(home, 'older')).stdout.strip().split('\t')[-1]
count_older = query('SELECT COUNT(*) FROM Documents')[0][0]
for i in range(50):
    cli('doc', 'add', '--account', 'Konto', '--category', 'Inne wydatki', '--contact', 'Sklep', '--date',
        '2024-03-01', '--value', '-1', '--name', 'Restore %d' % i)
newer = cli('archive', '--to', os.path.join(home, 'newer')).stdout.strip().split('\t')[-1]
count_newer = query('SELECT COUNT(*) FROM Documents')[0][0]
window = timed('restore', older)
kills = 0
half = 0
sound = True
for i in range(KILLS):
    kills += killed('restore', newer if i % 2 else older, window=window)
    if not integrity():
        sound = False
    elif query('SELECT COUNT(*) FROM Documents')[0][0] not in (count_older, count_newer):
        half += 1
phase('restore', half, sound, kills)

# --- Load ---------------------------------------------------------------------------------------------
cli('restore', newer)
stats = {'commands': 0, 'failed': 0, 'busy': 0}
lock = threading.Lock()
deadline = time.monotonic() + LOAD
expected = {}
failures = []

def note(r, what):
    with lock:
        stats['commands'] += 1
        if r.returncode != 0:
            stats['failed'] += 1
            if any(w in r.stderr.lower() for w in BUSY_WORDS):
                stats['busy'] += 1
            if len(failures) < 5:
                failures.append('%s: %s' % (what, r.stderr.strip()[:300]))
    return r.returncode == 0

def importer(n):
    i = 0
    while time.monotonic() < deadline:
        account = 'Load %d-%d' % (n, i)
        if note(cli('account', 'add', 'bank', '--name', account, '--bank', 'mBank', check=False), 'account add'):
            path = os.path.join(work, 'load-%d-%d.csv' % (n, i))
            statement(path, 500, 'Load%d-%d' % (n, i))
            base = documents_of(account)
            if note(cli('import', '--account', account, '--format', 'inteligo', path, check=False), 'import'):
                with lock:
                    expected[account] = base + 500
        i += 1

def writer(n):
    i = 0
    while time.monotonic() < deadline:
        note(cli('doc', 'add', '--account', 'Konto', '--category', 'Inne wydatki', '--contact', 'Sklep',
                 '--date', '2024-04-01', '--value', '-2', '--name', 'Writer %d-%d' % (n, i), check=False), 'doc add')
        i += 1

def transferrer(n):
    while time.monotonic() < deadline:
        note(cli('transfer', '--from', 'Konto', '--to', 'Portfel', '--value', str(n + 1), '--date', '2024-04-02',
                 check=False), 'transfer')

def poster(n):
    i = 0
    while time.monotonic() < deadline:
        path = os.path.join(work, 'LoadPayments-%d-%d.csv' % (n, i))
        payments(path, 50, 'LoadSynchro%d-%d' % (n, i))
        note(cli('synchro', 'post', path, check=False), 'synchro post')
        i += 1

def reader(n):
    while time.monotonic() < deadline:
        note(cli('doc', 'list', '--month', '2024-04', check=False) if n % 2 else
             cli('account', 'balance', 'Konto', '--date', '2024-12-31', check=False), 'read')

threads = [threading.Thread(target=f, args=(n,)) for f, k in
           ((importer, 2), (writer, 3), (transferrer, 2), (poster, 2), (reader, 2)) for n in range(k)]
for t in threads:
    t.start()
for t in threads:
    t.join()
load_half = sum(1 for account, count in expected.items() if documents_of(account) != count)
load_half += len(query("SELECT DNB FROM Documents WHERE DNM LIKE 'Transfer %' GROUP BY DNB HAVING COUNT(*) <> 2"))
posted = {}
for (name,) in query("SELECT DNM FROM Documents WHERE DNM LIKE 'LoadSynchro%'"):
    posted[name.rsplit('-', 1)[0]] = posted.get(name.rsplit('-', 1)[0], 0) + 1
load_half += sum(1 for count in posted.values() if count != 50)
load_ok = integrity()
print('load %3d s         commands %d   failed %d   busy errors %d   half-written %d   integrity %s' %
      (LOAD, stats['commands'], stats['failed'], stats['busy'], load_half, 'ok' if load_ok else 'FAILED'))
for f in failures:
    print('   ', f)

total_half = sum(v[1] for v in figures.values()) + load_half
total_integrity = sum(0 if v[2] else 1 for v in figures.values()) + (0 if load_ok else 1)
print('fault-check: half-written %d, integrity failures %d, surfaced busy errors %d (home %s, kept on failure)' %
      (total_half, total_integrity, stats['busy'], home))
if total_half or total_integrity or stats['busy']:
    sys.exit(1)
shutil.rmtree(home, ignore_errors=True)
shutil.rmtree(runtime, ignore_errors=True)
PY
