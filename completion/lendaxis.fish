# fish completion for lendaxis: the commands, their options, the formats, and plan files (.INP)
# and offers files (.csv) where the command takes them. Installed in
# share/fish/vendor_completions.d/.

function __lendaxis_files --argument-names suffix
    set -l token (commandline -ct)
    for name in $token*
        if test -d $name
            echo $name/
        else if string match -qir "\.$suffix\$" -- $name
            echo $name
        end
    end
end

set -l commands report compare plan offers
complete -c lendaxis -f
complete -c lendaxis -n "not __fish_seen_subcommand_from $commands" -a report -d 'Compute plan files and write their reports'
complete -c lendaxis -n "not __fish_seen_subcommand_from $commands" -a compare -d 'Compare two plan files'
complete -c lendaxis -n "not __fish_seen_subcommand_from $commands" -a plan -d 'Write a plan file from its inputs'
complete -c lendaxis -n "not __fish_seen_subcommand_from $commands" -a offers -d 'Rank offers after tax and inflation'
complete -c lendaxis -n "not __fish_seen_subcommand_from $commands" -l help -d 'Print the help'
complete -c lendaxis -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'

# Plan files where the command takes them as arguments.
complete -c lendaxis -n "__fish_seen_subcommand_from report compare offers" -a "(__lendaxis_files inp)"
for command in report compare offers
    complete -c lendaxis -n "__fish_seen_subcommand_from $command" -l precision -x -a exact -d 'Every figure as stored'
    complete -c lendaxis -n "__fish_seen_subcommand_from $command" -s o -r -F -d 'Output file'
end
complete -c lendaxis -n "__fish_seen_subcommand_from report offers" -l format -x -a 'text csv json svg html' -d 'Output format'
complete -c lendaxis -n "__fish_seen_subcommand_from compare" -l format -x -a 'text summary csv json svg html' -d 'Output format'
complete -c lendaxis -n "__fish_seen_subcommand_from compare" -l offset -x -d 'Years of the current loan before the refinance'
complete -c lendaxis -n "__fish_seen_subcommand_from compare" -l remaining-principal -d 'The new loan is the remaining principal'
complete -c lendaxis -n "__fish_seen_subcommand_from compare" -l tax-from -x -a 'A B' -d 'The plan whose tax and inflation rule'
complete -c lendaxis -n "__fish_seen_subcommand_from compare" -l summary-only -d 'The summary alone'
complete -c lendaxis -n "__fish_seen_subcommand_from compare offers" -l horizon -x -d 'The year the loan ends'
complete -c lendaxis -n "__fish_seen_subcommand_from offers" -l offers -x -a "(__lendaxis_files csv)" -d 'CSV file of offers'
complete -c lendaxis -n "__fish_seen_subcommand_from offers" -l from -x -a "(__lendaxis_files inp)" -d 'Base plan of the rows'
complete -c lendaxis -n "__fish_seen_subcommand_from offers" -l tax-from -x -a "(__lendaxis_files inp)" -d 'Plan whose tax and inflation rule'

complete -c lendaxis -n "__fish_seen_subcommand_from plan" -s o -r -F -d 'Plan file to write'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l from -x -a "(__lendaxis_files inp)" -d 'Plan file to start from'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l title -x -d 'Title'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l years -x -d 'Loan length'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l principal -x -d 'Principal in dollars'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l rate -x -d 'Rate, then YEAR:RATE'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l tax -x -d 'Tax bracket, then YEAR:BRACKET'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l inflation -x -d 'Inflation, then YEAR:RATE'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l origination-points -x -d 'Points, then YEAR:POINTS'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l refinance-points -x -d 'Points, then YEAR:POINTS'
complete -c lendaxis -n "__fish_seen_subcommand_from plan" -l direct-costs -x -d 'Dollars, then YEAR:DOLLARS'
