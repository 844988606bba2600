-- Bin cards of the whole company on SQL Server: the rows of procedures/spCompanyBinCard.sql. Each line's
-- balance is its card's stock at the last month-end before the line's month plus the movements of that
-- month up to the line, read through the (location, item, date) index.
CREATE OR ALTER FUNCTION hqreports.spCompanyBinCard()
RETURNS TABLE
AS
RETURN
SELECT 1 AS LineKind, m.MovementID, m.ItemID, i.ItemCode + ' ' + i.ItemDescription AS ItemName,
       m.MovementDate AS SDate, m.MovementType,
       CASE m.MovementType WHEN 'OPN' THEN 'Opening stock' WHEN 'RCV' THEN 'Receipt' WHEN 'TIN' THEN 'Transfer in'
            WHEN 'TOU' THEN 'Transfer out' WHEN 'ISS' THEN 'Issue' WHEN 'SAL' THEN 'Sale' WHEN 'RET' THEN 'Return'
            ELSE 'Adjustment' END AS Particulars,
       m.DocNo, m.ShopID, m.GodownID,
       CASE WHEN m.ShopID IS NULL THEN 'Godown ' + g.GodownName ELSE 'Shop ' + s.ShopName END AS Location,
       coalesce(v.VendorName, c.CustomerName, '') AS Party, m.QtyIn, m.QtyOut, m.QtyIn - m.QtyOut AS NetQty,
       coalesce((SELECT e.Stock FROM MOStockMonthEnd e
                 WHERE e.ItemID = m.ItemID AND e.Kind = CASE WHEN m.GodownID IS NULL THEN 'S' ELSE 'G' END
                   AND e.PlaceID = coalesce(m.GodownID, m.ShopID)
                   AND e.Month = (SELECT max(f.Month) FROM MOStockMonthEnd f
                                  WHERE f.ItemID = m.ItemID AND f.Kind = CASE WHEN m.GodownID IS NULL THEN 'S' ELSE 'G' END
                                    AND f.PlaceID = coalesce(m.GodownID, m.ShopID)
                                    AND f.Month < CONVERT(char(7), m.MovementDate, 126))), 0)
       + CASE WHEN m.GodownID IS NOT NULL
              THEN (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                    WHERE x.GodownID = m.GodownID AND x.ItemID = m.ItemID
                      AND x.MovementDate >= DATEFROMPARTS(YEAR(m.MovementDate), MONTH(m.MovementDate), 1)
                      AND x.MovementDate <= m.MovementDate
                      AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID))
              ELSE (SELECT sum(x.QtyIn - x.QtyOut) FROM aStockMovement x
                    WHERE x.ShopID = m.ShopID AND x.ItemID = m.ItemID
                      AND x.MovementDate >= DATEFROMPARTS(YEAR(m.MovementDate), MONTH(m.MovementDate), 1)
                      AND x.MovementDate <= m.MovementDate
                      AND (x.MovementDate < m.MovementDate OR x.MovementID <= m.MovementID)) END AS Balance,
       m.UnitCost, (m.QtyIn - m.QtyOut) * m.UnitCost AS Value,
       coalesce(s.DepartmentID, g.DepartmentID) AS DepartmentID, m.CompanyID
FROM aStockMovement m
JOIN aItem i ON i.ItemID = m.ItemID
LEFT JOIN aShops s ON s.ShopID = m.ShopID
LEFT JOIN aGodown g ON g.GodownID = m.GodownID
LEFT JOIN aVendorMaster v ON v.VendorID = m.VendorID
LEFT JOIN aCustomerMaster c ON c.CustomerID = m.CustomerID;
GO
